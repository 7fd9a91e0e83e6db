/*
 * Decides around the making of the QApplication which Qt platform plugin is used, whether there is
 * anything to connect to, and how a failed connection ends. The choice goes to Qt through the
 * environment, and the destructor removes it if the constructor wrote it. The reachability test
 * looks at its arguments, the environment and a socket path without connecting, so a DISPLAY
 * naming a dead server still passes. The message handler answers for that case, as long as its
 * guard object lives.
 */
#include "WindowSystem.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr char PlatformVariable[] = "QT_QPA_PLATFORM";

// A Qt message handler is a plain function without an object, so the guard hands it both values
// here. One guard at a time: a second would store ExitOnFatal as its own predecessor.
QtMessageHandler passedOn = nullptr;
int failureExitStatus = 1;

void ExitOnFatal(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type != QtFatalMsg) {
        passedOn(type, context, message);
        return;
    }
    std::fprintf(stderr, "valkaro-rechner: cannot connect to the graphical session (DISPLAY '%s', WAYLAND_DISPLAY '%s')\n",
                 qgetenv("DISPLAY").constData(), qgetenv("WAYLAND_DISPLAY").constData());
    // _Exit runs no destructors or exit handlers and need not flush stdio, hence the flush by
    // hand.
    std::fflush(stderr);
    // Nothing is open yet that would need closing.
    std::_Exit(failureExitStatus);
}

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

bool WindowSystemReachable(const QString& platformArgument, const QString& displayArgument)
{
    QStringList platforms;
    // -platform and QT_QPA_PLATFORM may add options after a colon; QT_QPA_PLATFORM may list
    // fallbacks after semicolons.
    const QString named = platformArgument.isEmpty() ? qEnvironmentVariable(PlatformVariable) : platformArgument;
    // One reachable entry is enough: "wayland;xcb:x" becomes "wayland" and "xcb", tested in that
    // order.
    for (const QString& platform : named.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        platforms.append(platform.section(QLatin1Char(':'), 0, 0).trimmed());
    if (platforms.isEmpty())
        platforms = {QStringLiteral("xcb"), QStringLiteral("wayland")};

    for (const QString& platform : platforms) {
        if (platform == QLatin1String("xcb")) {
            if (!displayArgument.isEmpty() || !qEnvironmentVariableIsEmpty("DISPLAY"))
                return true;
        } else if (platform.startsWith(QLatin1String("wayland"))) {
            if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
                return true;
            // Qt's Wayland plugin then tries the compositor's default socket.
            const QString runtimeDir = qEnvironmentVariable("XDG_RUNTIME_DIR");
            if (!runtimeDir.isEmpty() && QFileInfo::exists(QDir(runtimeDir).filePath(QStringLiteral("wayland-0"))))
                return true;
        } else {
            return true;
        }
    }
    return false;
}

WindowSystemFailureExit::WindowSystemFailureExit(int exitStatus)
{
    failureExitStatus = exitStatus;
    passedOn = qInstallMessageHandler(ExitOnFatal);
}

WindowSystemFailureExit::~WindowSystemFailureExit()
{
    qInstallMessageHandler(passedOn);
}
