#include "WindowSystem.h"

#include <QByteArray>
#include <QtGlobal>

namespace {

constexpr char PlatformVariable[] = "QT_QPA_PLATFORM";

} // namespace

WindowSystemChoice::WindowSystemChoice()
{
    if (!qEnvironmentVariableIsEmpty(PlatformVariable))
        return;
    // Left to itself, Qt would go native in a Wayland session as soon as its Wayland plugin is
    // installed.
    if (!qEnvironmentVariableIsEmpty("DISPLAY"))
        chosen_ = qputenv(PlatformVariable, QByteArrayLiteral("xcb"));
    else if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        chosen_ = qputenv(PlatformVariable, QByteArrayLiteral("wayland"));
}

WindowSystemChoice::~WindowSystemChoice()
{
    if (chosen_)
        qunsetenv(PlatformVariable);
}
