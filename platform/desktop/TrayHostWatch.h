#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>

class QDBusServiceWatcher;
class QSystemTrayIcon;

// Tells when the notification area that holds an icon goes away (a panel that crashes or
// restarts), so that a window hidden there can come back. Watches only between start() and
// stop(), and only by what the desktop reports: the X tray's window going (and a new tray
// taking over), the StatusNotifierItem watcher or its hosts leaving the session bus. No timer:
// a program waiting in the tray does not wake up.
class TrayHostWatch : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    explicit TrayHostWatch(QSystemTrayIcon* icon);
    ~TrayHostWatch() override;

    // Call when the icon has become the only way back to the window.
    void start();
    void stop();

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

signals:
    void hostLost();

private slots:
    void checkStatusNotifierHost();
    void checkHostNames();

private:
    void watchStatusNotifierHost();
    void watchHostNames();
    bool watchXTray();
    void lost();

    QSystemTrayIcon* icon_;
    bool watching_ = false;
    // The X tray: the owner of the tray selection, whose end is the tray's.
    quint32 trayWindow_ = 0;
    quint32 traySelection_ = 0;
    quint32 managerAtom_ = 0;
    QDBusServiceWatcher* statusNotifierWatcher_ = nullptr;
    // The bus names the hosts hold (org.kde.StatusNotifierHost-PID and the like).
    QDBusServiceWatcher* hostNames_ = nullptr;
};
