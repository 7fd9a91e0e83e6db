#include "TrayHostWatch.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QSystemTrayIcon>

namespace {

const QString watcherService = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString watcherPath = QStringLiteral("/StatusNotifierWatcher");

} // namespace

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
        // The watcher may outlive the host that shows the items (a panel that crashes while a
        // separate watcher stays): it then tells that a host left.
        QDBusConnection bus = QDBusConnection::sessionBus();
        statusNotifierWatcher_ = new QDBusServiceWatcher(watcherService, bus,
                                                         QDBusServiceWatcher::WatchForUnregistration, this);
        connect(statusNotifierWatcher_, &QDBusServiceWatcher::serviceUnregistered, this, &TrayHostWatch::lost);
        bus.connect(watcherService, watcherPath, watcherService, QStringLiteral("StatusNotifierHostUnregistered"), this,
                    SLOT(checkStatusNotifierHost()));
    }
}

void TrayHostWatch::checkStatusNotifierHost()
{
    if (!watching_)
        return;
    QDBusMessage get = QDBusMessage::createMethodCall(watcherService, watcherPath,
                                                      QStringLiteral("org.freedesktop.DBus.Properties"),
                                                      QStringLiteral("Get"));
    get << watcherService << QStringLiteral("IsStatusNotifierHostRegistered");
    auto* call = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(get), this);
    connect(call, &QDBusPendingCallWatcher::finished, this, [this, call] {
        call->deleteLater();
        const QDBusPendingReply<QDBusVariant> reply = *call;
        if (reply.isValid() && !reply.value().variant().toBool())
            lost();
    });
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
