// Start-up: the application with its title and icon, the calculator window and the hidden
// Info dialog, then the event loop until the calculator window closes.

#include "Unit1.h"
#include "Unit2.h"

#include <QApplication>
#include "ApplicationIcon.h"
#include "WindowSystem.h"

#include <QScreen>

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

} // namespace

int main(int argc, char* argv[])
{
    std::optional<WindowSystemChoice> windowSystem(std::in_place);
    std::optional<DesktopNameHidden> desktopNameHidden(std::in_place);
    QApplication application(argc, argv);
    desktopNameHidden.reset();
    windowSystem.reset();
    QApplication::setApplicationName(QStringLiteral("valkaro-rechner"));
    QApplication::setApplicationDisplayName(QStringLiteral("VALKARO-Rechner"));
    QApplication::setDesktopFileName(QStringLiteral("example.valkaro.Rechner"));
    QApplication::setWindowIcon(ApplicationIcon());
    // The program ends when the calculator window closes (see TForm1::closeEvent), not when the
    // last visible window goes: hidden in the tray, it has none.
    QApplication::setQuitOnLastWindowClosed(false);

    TForm1 form1;
    // Task bars and window lists name the program by its title; the title bar keeps the caption.
    form1.setWindowTitle(QApplication::applicationDisplayName());
    form1.move(form1.screen()->availableGeometry().center() - form1.rect().center());
    // A launcher asks for a minimized start the X toolkit way; no other argument is read.
    if (QApplication::arguments().contains(QStringLiteral("-iconic")))
        form1.showMinimized();
    else
        form1.show();
    // The hidden Info dialog is made once the calculator has been drawn: nothing can ask for it
    // sooner, and the calculator appears without waiting for the dialog's fonts and logo. The
    // calculator owns it.
    QObject::connect(&form1, &TForm1::FaceShown, &form1, [&] { form1.SetInfoDialog(new TForm2(&form1)); });
    return application.exec();
}
