#include "CalculatorTray.h"

#include "FaceQt.h"
#include "FaceTexts.h"

#include "platform/desktop/TrayHostWatch.h"
#include "platform/desktop/TrayMenuRequest.h"
#include "platform/desktop/WindowPlace.h"
#include "platform/desktop/WindowState.h"

#include <QAction>
#include <QCursor>
#include <QEvent>
#include <QMenu>
#include <QWidget>
#include <QWindow>

CalculatorTray::CalculatorTray(QWidget* window, const QString& tip, const QIcon& icon)
    : QObject(window), PopupMenu1(new QMenu), Window(window), Tip(tip), IconImage(icon)
{
    setObjectName(QStringLiteral("Tray"));
    PopupMenu1->setObjectName(FaceText(Face::TrayMenuName));
    Anzeigen1 = PopupMenu1->addAction(FaceText(Face::Anzeigen1.Text));
    Anzeigen1->setObjectName(FaceText(Face::Anzeigen1.Name));
    beenden1 = PopupMenu1->addAction(FaceText(Face::beenden1.Text));
    beenden1->setObjectName(FaceText(Face::beenden1.Name));
}

CalculatorTray::~CalculatorTray()
{
    delete TrayIcon1;
    delete PopupMenu1;
}

void CalculatorTray::MakeIcon()
{
    TrayIcon1 = new QSystemTrayIcon(IconImage);
    TrayIcon1->setToolTip(Tip);
    // Also the menu a StatusNotifierItem host shows, which never calls back for one.
    TrayIcon1->setContextMenu(PopupMenu1);
    connect(TrayIcon1, &QSystemTrayIcon::activated, this, &CalculatorTray::Activated);
    watchTrayMenuRequests();
    HostWatch = new TrayHostWatch(TrayIcon1);
    connect(HostWatch, &TrayHostWatch::hostLost, Window, &QWidget::showMinimized);
}

void CalculatorTray::SendToTray()
{
    if (TrayIcon1 && TrayIcon1->geometry().isEmpty()) {
        // Not docked in an X tray: a StatusNotifierItem, which a watcher that started anew
        // since may have missed, or an icon made while no notification area ran, which Qt
        // keeps on the X tray's way for good, also once a StatusNotifierItem watcher runs.
        // A new icon takes the kind that runs now, and registers anew.
        delete TrayIcon1; // and its host watch with it
        TrayIcon1 = nullptr;
        HostWatch = nullptr;
    }
    if (!TrayIcon1)
        MakeIcon();
    TrayIcon1->show();
    if (QSystemTrayIcon::isSystemTrayAvailable()) {
        if (Window->isVisible())
            Place = Window->geometry().topLeft();
        Window->hide();
        HostWatch->start();
    } else {
        Window->showMinimized();
    }
}

void CalculatorTray::BringBack()
{
    if (!Window->isVisible()) {
        prepareNormalMap(Window);
        // Some window managers (i3) put a window that maps again beside the place it asks for,
        // as if it had a title bar of theirs; asked once more when it is shown, they move it.
        if (Place && Window->windowHandle())
            Window->windowHandle()->installEventFilter(this);
    }
    Window->showNormal();
    Window->raise();
    Window->activateWindow();
}

bool CalculatorTray::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Expose && watched == Window->windowHandle() && Window->isVisible()) {
        watched->removeEventFilter(this);
        // Only a window without a frame of the window manager's: there the place asked for is
        // the window's own corner, however the window manager reads it.
        const bool unframed = Window->frameGeometry().topLeft() == Window->geometry().topLeft();
        const std::optional<QPoint> shownAt = placeOnScreen(Window);
        if (Place && unframed && shownAt && *shownAt != *Place)
            askToMoveTo(Window, *Place);
    }
    return QObject::eventFilter(watched, event);
}

// Qt opens the menu of an icon in an X tray by itself at the right button; a StatusNotifierItem
// host without menus of its own asks for it, at the place of the click it names.
void CalculatorTray::ShowMenu()
{
    const QPoint at = takeTrayMenuRequest().value_or(QCursor::pos());
    if (!PopupMenu1->isVisible())
        PopupMenu1->popup(at);
}

void CalculatorTray::WindowShown()
{
    if (HostWatch)
        HostWatch->stop();
}
