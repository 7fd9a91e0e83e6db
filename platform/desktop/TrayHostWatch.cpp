#include "TrayHostWatch.h"

#include "XcbAtoms.h"

#include <QAbstractEventDispatcher>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QSystemTrayIcon>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

const QString watcherService = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString watcherPath = QStringLiteral("/StatusNotifierWatcher");

// The names hosts hold on the bus, one each, followed by their process id and more.
bool isHostName(const QString& name)
{
    return name.startsWith(QLatin1String("org.kde.StatusNotifierHost-")) ||
           name.startsWith(QLatin1String("org.freedesktop.StatusNotifierHost-"));
}

// Asks the bus for the names on it; the returned watcher brings the answer, then goes.
QDBusPendingCallWatcher* listNames(QObject* parent)
{
    const QDBusMessage list = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("ListNames"));
    auto* call = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(list), parent);
    QObject::connect(call, &QDBusPendingCallWatcher::finished, call, &QObject::deleteLater);
    return call;
}

QStringList hostNamesIn(const QDBusPendingCallWatcher* call)
{
    const QDBusPendingReply<QStringList> reply = *call;
    QStringList hosts;
    if (reply.isValid()) {
        for (const QString& name : reply.value())
            if (isHostName(name))
                hosts.append(name);
    }
    return hosts;
}

} // namespace

TrayHostWatch::TrayHostWatch(QSystemTrayIcon* icon) : QObject(icon), icon_(icon) {}

TrayHostWatch::~TrayHostWatch()
{
    stop();
}

void TrayHostWatch::start()
{
    watching_ = true;
    // An icon docked in an X tray is a window with a place on the screen; a StatusNotifierItem
    // on D-Bus has none, and there the tray is whoever owns the watcher's name.
    if (!icon_->geometry().isEmpty()) {
        if (!watchXTray())
            lost();
        return;
    }
    watchStatusNotifierHost();
    watchHostNames();
}

void TrayHostWatch::stop()
{
    watching_ = false;
    if (hostNames_)
        hostNames_->setWatchedServices({});
    if (trayWindow_) {
        trayWindow_ = 0;
        if (auto* dispatcher = QAbstractEventDispatcher::instance())
            dispatcher->removeNativeEventFilter(this);
    }
}

// The tray is the owner of the screen's tray selection. Its destruction comes as an X event
// once we ask for its structure events; a tray that takes over announces itself with a MANAGER
// message on the root window, which Qt's X11 backend already listens to.
bool TrayHostWatch::watchXTray()
{
    xcb_connection_t* connection = xcbConnection();
    if (!connection)
        return true; // not X11: nothing to watch, and nothing to say
    if (!traySelection_) {
        char* host = nullptr;
        int display = 0;
        int screen = 0;
        if (xcb_parse_display(nullptr, &host, &display, &screen))
            free(host);
        traySelection_ = internAtom(connection, "_NET_SYSTEM_TRAY_S" + QByteArray::number(screen));
        managerAtom_ = internAtom(connection, "MANAGER");
    }
    const XcbReply<xcb_get_selection_owner_reply_t> owner(
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, traySelection_), nullptr), &free);
    if (!owner || owner->owner == XCB_WINDOW_NONE)
        return false;
    if (!trayWindow_)
        QAbstractEventDispatcher::instance()->installNativeEventFilter(this);
    trayWindow_ = owner->owner;
    const uint32_t events = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, trayWindow_, XCB_CW_EVENT_MASK, &events);
    xcb_flush(connection);
    return true;
}

bool TrayHostWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (!trayWindow_ || eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    switch (event->response_type & 0x7f) {
    case XCB_DESTROY_NOTIFY:
        if (reinterpret_cast<const xcb_destroy_notify_event_t*>(event)->window == trayWindow_ && !watchXTray())
            lost();
        break;
    case XCB_CLIENT_MESSAGE: {
        const auto* manager = reinterpret_cast<const xcb_client_message_event_t*>(event);
        if (manager->type == managerAtom_ && manager->data.data32[1] == traySelection_ && !watchXTray())
            lost();
        break;
    }
    default: break;
    }
    return false; // Qt follows the tray too, to dock the icon anew
}

void TrayHostWatch::watchStatusNotifierHost()
{
    if (statusNotifierWatcher_)
        return;
    // The watcher may outlive the host that shows the items (a panel that crashes while a
    // separate watcher stays): it then tells that a host left.
    QDBusConnection bus = QDBusConnection::sessionBus();
    statusNotifierWatcher_ = new QDBusServiceWatcher(watcherService, bus, QDBusServiceWatcher::WatchForUnregistration,
                                                     this);
    connect(statusNotifierWatcher_, &QDBusServiceWatcher::serviceUnregistered, this, &TrayHostWatch::lost);
    bus.connect(watcherService, watcherPath, watcherService, QStringLiteral("StatusNotifierHostUnregistered"), this,
                SLOT(checkStatusNotifierHost()));
}

// A watcher may also keep a host on its list after the host has left the bus (Plasma's does
// when its shell crashes): the names the hosts hold tell it then. Hosts that hold none are left
// to the watcher.
void TrayHostWatch::watchHostNames()
{
    if (!hostNames_) {
        hostNames_ = new QDBusServiceWatcher(this);
        hostNames_->setConnection(QDBusConnection::sessionBus());
        hostNames_->setWatchMode(QDBusServiceWatcher::WatchForUnregistration);
        connect(hostNames_, &QDBusServiceWatcher::serviceUnregistered, this, &TrayHostWatch::checkHostNames);
    }
    QDBusPendingCallWatcher* call = listNames(this);
    connect(call, &QDBusPendingCallWatcher::finished, this, [this, call] {
        if (watching_)
            hostNames_->setWatchedServices(hostNamesIn(call));
    });
}

// One host left: the icon is out of sight once no other host is on the bus.
void TrayHostWatch::checkHostNames()
{
    QDBusPendingCallWatcher* call = listNames(this);
    connect(call, &QDBusPendingCallWatcher::finished, this, [this, call] {
        if (!watching_ || call->isError())
            return;
        const QStringList hosts = hostNamesIn(call);
        hostNames_->setWatchedServices(hosts);
        if (hosts.isEmpty())
            lost();
    });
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

void TrayHostWatch::lost()
{
    if (!watching_)
        return;
    stop();
    emit hostLost();
}
