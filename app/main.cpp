// Start-up: the command line, then the application with its title and icon, the calculator
// window and the hidden Info dialog, then the event loop until the calculator window closes.
//
// Exit status: 0 after the calculator window closed or after --help and --version, 1 without
// a window system to connect to (none named, or the one named cannot be reached), 2 for an
// unknown option or argument.

#include "Unit1.h"
#include "Unit2.h"

#include <QApplication>
#include "ApplicationIcon.h"
#include "CommandLine.h"
#include "FaceQt.h"
#include "FaceTexts.h"
#include "Settings.h"
#include "WindowSystem.h"

#include <QCoreApplication>
#include <QScreen>

#include <cstdio>
#include <optional>

namespace {

// Naming a GNOME-like desktop makes Qt load the GTK platform theme, and GTK with it: some
// 40 ms and 13 MiB at start-up for a face that draws its own look. The desktop stays named
// for everything the program starts later.
class DesktopNameHidden {
public:
    DesktopNameHidden()
    {
        for (const char* name : Names) {
            saved_.append(qgetenv(name));
            qunsetenv(name);
        }
    }
    ~DesktopNameHidden()
    {
        for (qsizetype i = 0; i < saved_.size(); ++i)
            if (!saved_[i].isNull())
                qputenv(Names[i], saved_[i]);
    }

private:
    static constexpr const char* Names[] = {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "GNOME_DESKTOP_SESSION_ID"};
    QList<QByteArray> saved_;
};

constexpr int ExitNoWindowSystem = 1;
constexpr int ExitUsage = 2;

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication::setApplicationName(QStringLiteral("valkaro-rechner"));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(Face::ProgramVersion));
    CommandLine commandLine(argc, argv);
    const CommandLine::Request request = commandLine.request();
    if (request == CommandLine::Request::Help || request == CommandLine::Request::Version) {
        // Qt prints both through the application object; the core one connects to nothing.
        QCoreApplication application(argc, argv);
        if (request == CommandLine::Request::Help)
            commandLine.showHelp();
        commandLine.showVersion();
    }
    if (request == CommandLine::Request::Invalid) {
        std::fprintf(stderr, "valkaro-rechner: %s Try 'valkaro-rechner --help'.\n", qPrintable(commandLine.errorText()));
        return ExitUsage;
    }
    if (!WindowSystemReachable(commandLine.platform(), commandLine.display())) {
        std::fputs("valkaro-rechner: no graphical session: neither DISPLAY nor WAYLAND_DISPLAY is set; "
                   "start the calculator from an X11 or Wayland desktop.\n",
                   stderr);
        return ExitNoWindowSystem;
    }

    std::optional<WindowSystemChoice> windowSystem(std::in_place);
    std::optional<DesktopNameHidden> desktopNameHidden(std::in_place);
    std::optional<WindowSystemFailureExit> failureExit(std::in_place, ExitNoWindowSystem);
    QApplication application(argc, argv);
    failureExit.reset();
    desktopNameHidden.reset();
    windowSystem.reset();
    QApplication::setApplicationDisplayName(FaceText(Face::ApplicationTitle));
    QApplication::setDesktopFileName(QStringLiteral("example.valkaro.Rechner"));
    QApplication::setWindowIcon(ApplicationIcon());
    // The program ends when the calculator window closes (see TForm1::closeEvent), not when the
    // last visible window goes: hidden in the tray, it has none.
    QApplication::setQuitOnLastWindowClosed(false);

    TForm1 form1;
    // Task bars and window lists name the program by its title; the title bar keeps the caption.
    form1.setWindowTitle(QApplication::applicationDisplayName());
    form1.move(form1.screen()->availableGeometry().center() - form1.rect().center());
    if (commandLine.iconic())
        form1.showMinimized();
    else
        form1.show();
    // Qt names the X window class after the application name when it makes the first window:
    // "valkaro-rechner", the desktop entry's StartupWMClass. From then on the name is the
    // title, which is what StatusNotifierItem hosts show for the tray icon.
    QApplication::setApplicationName(QApplication::applicationDisplayName());
    // The hidden Info dialog is made once the calculator has been drawn: nothing can ask for it
    // sooner, and the calculator appears without waiting for the dialog's fonts and logo. The
    // calculator owns it.
    QObject::connect(&form1, &TForm1::FaceShown, &form1, [&] { form1.SetInfoDialog(new TForm2(&form1)); });
    return application.exec();
}
