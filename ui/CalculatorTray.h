#pragma once
// The calculator's place in the notification area: the icon with its tip and its menu, the
// watch on the notification area, and the moves of the window into the tray and back. Where
// there is no notification area, or it goes away while the window waits there, the window goes
// to the task bar instead: a hidden window would be out of reach for good.

#include <QIcon>
#include <QObject>
#include <QPoint>
#include <QString>
#include <QSystemTrayIcon>

#include <optional>

class QAction;
class QMenu;
class QWidget;
class TrayHostWatch;

class CalculatorTray : public QObject {
    Q_OBJECT
public:
    // The tip and the icon are taken now, and kept.
    CalculatorTray(QWidget* window, const QString& tip, const QIcon& icon);
    ~CalculatorTray() override;

    // The icon's menu. Not a child of the window: it must stay usable while a dialog blocks
    // the window.
    QMenu* PopupMenu1;
    QAction* Anzeigen1;
    QAction* beenden1;

    // Made by the first SendToTray(); stays until the program ends.
    QSystemTrayIcon* TrayIcon() const { return TrayIcon1; }

    void SendToTray();
    // Shows the window again, normal, in front and active: from the tray, or from the task bar.
    void BringBack();
    // The icon's menu, unless it is open already: where a StatusNotifierItem host asked for it,
    // else at the pointer.
    void ShowMenu();
    // Call when the window is shown by any way: the notification area is no longer its only
    // way back.
    void WindowShown();

signals:
    void Activated(QSystemTrayIcon::ActivationReason reason);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void MakeIcon();

    QWidget* Window;
    QString Tip;
    QIcon IconImage;
    QSystemTrayIcon* TrayIcon1 = nullptr;
    TrayHostWatch* HostWatch = nullptr;
    // Where the window was when it went into the tray (its corner inside any frame): it comes
    // back there.
    std::optional<QPoint> Place;
};
