/*
 * Carries out add and delete requests for notification icons with QSystemTrayIcon objects.
 * Shell_NotifyIcon dispatches the request; Add builds the icon and stores it under its window and
 * id, where it stays until NIM_DELETE names the same pair. Mouse activity runs the other way, from
 * Qt's signal through MouseMessage to the window's WndProc.
 */
#include "TrayIcon.h"

#include "FormFrame.h"
#include "Messages.h"

#include <QPointer>
#include <QSystemTrayIcon>

#include <map>
#include <memory>
#include <utility>

namespace {

using IconKey = std::pair<const TFormFrame*, unsigned>;

// The map owns the icons: erasing an entry destroys the QSystemTrayIcon, which takes it off the
// screen.
std::map<IconKey, std::unique_ptr<QSystemTrayIcon>>& Icons()
{
    static std::map<IconKey, std::unique_ptr<QSystemTrayIcon>> icons;
    return icons;
}

// Returns 0 for a reason without a mouse message, and Add's connection then reports nothing to the
// window.
unsigned MouseMessage(QSystemTrayIcon::ActivationReason reason)
{
    switch (reason) {
    case QSystemTrayIcon::Trigger: return WM_LBUTTONDOWN;
    case QSystemTrayIcon::Context: return WM_RBUTTONDOWN;
    case QSystemTrayIcon::DoubleClick: return WM_LBUTTONDBLCLK;
    case QSystemTrayIcon::MiddleClick: return WM_MBUTTONDOWN;
    default: return 0;
    }
}

bool Add(const NOTIFYICONDATA& data)
{
    const IconKey key{data.hWnd, data.uID};
    // A second add for the same window and id is refused and leaves the first icon as it was.
    if (Icons().count(key) || !NotificationAreaAvailable())
        return false;
    auto icon = std::make_unique<QSystemTrayIcon>();
    if (data.uFlags & NIF_ICON)
        icon->setIcon(data.hIcon);
    if (data.uFlags & NIF_TIP)
        icon->setToolTip(QString::fromUtf8(data.szTip.data()));
    if ((data.uFlags & NIF_MESSAGE) && data.hWnd) {
        // The record belongs to the caller and may be gone when the icon is clicked, so the
        // connection keeps copies of what it needs. The QPointer turns null once the window is
        // destroyed.
        QPointer<TFormFrame> window = data.hWnd;
        const unsigned callback = data.uCallbackMessage;
        const unsigned id = data.uID;
        QObject::connect(icon.get(), &QSystemTrayIcon::activated, data.hWnd,
                         [window, callback, id](QSystemTrayIcon::ActivationReason reason) {
                             if (window && MouseMessage(reason))
                                 window->WndProc(callback, id, static_cast<LPARAM>(MouseMessage(reason)));
                         });
    }
    icon->show();
    Icons().emplace(key, std::move(icon));
    return true;
}

} // namespace

bool Shell_NotifyIcon(unsigned message, const NOTIFYICONDATA* data)
{
    if (!data)
        return false;
    switch (message) {
    case NIM_ADD:
        return Add(*data);
    case NIM_DELETE:
        return Icons().erase({data->hWnd, data->uID}) > 0;
    default:
        return false;
    }
}

bool NotificationAreaAvailable()
{
    return QSystemTrayIcon::isSystemTrayAvailable();
}
