#pragma once

#include <QObject>
#include <QTimer>

class QDBusServiceWatcher;
class QSystemTrayIcon;

// Tells when the notification area that holds an icon goes away (a panel that crashes or
// restarts), so that a window hidden there can come back. Watches only between start() and
// stop(), and costs next to nothing meanwhile.
class TrayHostWatch : public QObject {
    Q_OBJECT
public:
    explicit TrayHostWatch(QSystemTrayIcon* icon);

    // Call when the icon has become the only way back to the window.
    void start();
    void stop();

signals:
    void hostLost();

private slots:
    void checkStatusNotifierHost();

private:
    void lost();

    QSystemTrayIcon* icon_;
    bool watching_ = false;
    QTimer poll_;
    QDBusServiceWatcher* statusNotifierWatcher_ = nullptr;
};
