#include "TrayHostWatch.h"

#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <QSystemTrayIcon>

TrayHostWatch::TrayHostWatch(QSystemTrayIcon* icon) : QObject(icon), icon_(icon)
{
    // Qt follows an X tray's window and forgets it when it goes, so asking is cheap.
    poll_.setInterval(1000);
    connect(&poll_, &QTimer::timeout, this, [this] {
        if (!QSystemTrayIcon::isSystemTrayAvailable())
            lost();
    });
}

void TrayHostWatch::start()
{
    watching_ = true;
    // An icon docked in an X tray is a window with a place on the screen; a StatusNotifierItem
    // on D-Bus has none, and there the tray is whoever owns the watcher's name.
    if (!icon_->geometry().isEmpty()) {
        poll_.start();
        return;
    }
    if (!statusNotifierWatcher_) {
        statusNotifierWatcher_ = new QDBusServiceWatcher(QStringLiteral("org.kde.StatusNotifierWatcher"),
                                                         QDBusConnection::sessionBus(),
                                                         QDBusServiceWatcher::WatchForUnregistration, this);
        connect(statusNotifierWatcher_, &QDBusServiceWatcher::serviceUnregistered, this, &TrayHostWatch::lost);
    }
}

void TrayHostWatch::stop()
{
    watching_ = false;
    poll_.stop();
}

void TrayHostWatch::lost()
{
    if (!watching_)
        return;
    stop();
    emit hostLost();
}
