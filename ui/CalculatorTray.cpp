#include "CalculatorTray.h"

#include "FaceQt.h"
#include "FaceTexts.h"

#include "platform/desktop/TrayHostWatch.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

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
    HostWatch = new TrayHostWatch(TrayIcon1);
    connect(HostWatch, &TrayHostWatch::hostLost, Window, &QWidget::showMinimized);
}

void CalculatorTray::SendToTray()
{
    if (!TrayIcon1) {
        MakeIcon();
    } else if (TrayIcon1->geometry().isEmpty()) {
        // Not docked in an X tray: maybe a StatusNotifierItem, which a watcher that started
        // anew since may have missed. Shown again, the icon registers again.
        TrayIcon1->hide();
    }
    TrayIcon1->show();
    if (QSystemTrayIcon::isSystemTrayAvailable()) {
        Window->hide();
        HostWatch->start();
    } else {
        Window->showMinimized();
    }
}

void CalculatorTray::BringBack()
{
    // A window that the program once minimized and the window manager restored still carries
    // the minimized start state Qt wrote then, and would map minimized. Shown minimized, then
    // normal, it maps normal.
    if (!Window->isVisible())
        Window->showMinimized();
    Window->showNormal();
    Window->raise();
    Window->activateWindow();
}

// Qt opens the menu of an icon in an X tray by itself at the right button; a StatusNotifierItem
// host without menus of its own asks for it.
void CalculatorTray::ShowMenu(const QPoint& at)
{
    if (!PopupMenu1->isVisible())
        PopupMenu1->popup(at);
}

void CalculatorTray::WindowShown()
{
    if (HostWatch)
        HostWatch->stop();
}
