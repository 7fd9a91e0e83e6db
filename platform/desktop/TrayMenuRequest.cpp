#include "TrayMenuRequest.h"

#include "ScreenPixels.h"

#include <QDBusMessage>
#include <QMetaType>
#include <QVariant>

#include <mutex>
#include <utility>

QT_BEGIN_NAMESPACE
// QtDBus's message spy: each incoming method call is handed to the hooks in the GUI thread
// before it is delivered. Exported by QtDBus (its own tests use it) without a public header.
extern Q_DBUS_EXPORT void qDBusAddSpyHook(void (*hook)(const QDBusMessage&));
QT_END_NAMESPACE

namespace {

std::mutex requestMutex;
std::optional<QPoint> lastRequest; // in the screen's own pixels, as the host gives it

void heard(const QDBusMessage& call)
{
    if (call.member() != QLatin1String("ContextMenu") ||
        call.interface() != QLatin1String("org.kde.StatusNotifierItem"))
        return;
    const QList<QVariant> arguments = call.arguments();
    if (arguments.size() != 2 || arguments[0].metaType() != QMetaType::fromType<int>() ||
        arguments[1].metaType() != QMetaType::fromType<int>())
        return;
    const std::lock_guard lock(requestMutex);
    lastRequest = QPoint(arguments[0].toInt(), arguments[1].toInt());
}

} // namespace

void watchTrayMenuRequests()
{
    static std::once_flag once;
    std::call_once(once, [] { qDBusAddSpyHook(heard); });
}

std::optional<QPoint> takeTrayMenuRequest()
{
    std::optional<QPoint> request;
    {
        const std::lock_guard lock(requestMutex);
        request = std::exchange(lastRequest, std::nullopt);
    }
    if (request)
        request = fromScreenPixels(*request);
    return request;
}
