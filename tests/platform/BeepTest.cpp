// The bell as the desktop hears it, in one of two worlds chosen by the first argument:
//   xbell  no sound server answers: every beep rings the X bell, the first one included
//   sound  a sound server runs (tests/platform/with-pulseaudio): every beep plays there and the
//          X bell stays silent
// X bells are counted as XkbBellNotify events on a connection of our own, sounds as new
// playback streams that `pactl subscribe` reports.

#include "platform/Beep.h"
#include "tests/QtWait.h"

#include <QApplication>
#include <QProcess>
#include <QTest>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>

#include <cstring>
#include <optional>
#include <vector>

namespace {

enum class World { XBell, Sound };

// Counts the X server's bells from the moment it is made.
class BellCounter {
public:
    BellCounter()
    {
        int opcode = 0, error = 0, major = XkbMajorVersion, minor = XkbMinorVersion;
        display_ = XkbOpenDisplay(nullptr, &eventBase_, &error, &major, &minor, nullptr);
        if (display_ && XkbQueryExtension(display_, &opcode, &eventBase_, &error, &major, &minor))
            XkbSelectEvents(display_, XkbUseCoreKbd, XkbBellNotifyMask, XkbBellNotifyMask);
        if (display_)
            XSync(display_, False);
    }
    ~BellCounter()
    {
        if (display_)
            XCloseDisplay(display_);
    }
    bool ready() const { return display_ != nullptr; }

    int bells()
    {
        XSync(display_, False);
        while (XPending(display_)) {
            XEvent event;
            XNextEvent(display_, &event);
            if (event.type == eventBase_ && reinterpret_cast<XkbAnyEvent&>(event).xkb_type == XkbBellNotify)
                ++count_;
        }
        return count_;
    }

private:
    Display* display_ = nullptr;
    int eventBase_ = 0;
    int count_ = 0;
};

// Counts the playback streams the sound server opens.
class SoundCounter {
public:
    SoundCounter()
    {
        subscriber_.start(QStringLiteral("pactl"), {QStringLiteral("subscribe")});
        subscriber_.waitForStarted();
    }
    ~SoundCounter()
    {
        subscriber_.kill();
        subscriber_.waitForFinished();
    }
    int sounds()
    {
        output_ += subscriber_.readAllStandardOutput();
        return static_cast<int>(output_.count("'new' on sink-input"));
    }

private:
    QProcess subscriber_;
    QByteArray output_;
};

BellCounter* bellCounter = nullptr;
World world = World::XBell;

} // namespace

class TestBeep : public QObject {
    Q_OBJECT

private slots:
    void withoutApplicationNothingRings()
    {
        // main() beeped before the application existed.
        QCOMPARE(bellCounter->bells(), 0);
    }

    void everyBeepSoundsOnce()
    {
        std::optional<SoundCounter> streams;
        if (world == World::Sound) {
            streams.emplace();
            QTest::qWait(200); // pactl has subscribed
        }
        auto sounded = [&] { return world == World::Sound ? streams->sounds() : bellCounter->bells(); };
        auto silent = [&] { return world == World::Sound ? bellCounter->bells() : 0; };

        // The first beep also finds out how beeps sound; later ones know it.
        for (int beeps = 1; beeps <= 3; ++beeps) {
            beep();
            WAIT_COMPARE(sounded(), beeps);
            QTest::qWait(300); // no second sound or bell for the same beep
            QCOMPARE(sounded(), beeps);
            QCOMPARE(silent(), 0);
        }
    }
};

int main(int argc, char** argv)
{
    std::vector<char*> args(argv, argv + argc);
    if (args.size() < 2 || (std::strcmp(args[1], "xbell") != 0 && std::strcmp(args[1], "sound") != 0)) {
        qCritical("usage: %s xbell|sound [QTest options]", argv[0]);
        return 2;
    }
    world = std::strcmp(args[1], "sound") == 0 ? World::Sound : World::XBell;
    args.erase(args.begin() + 1);
    int count = static_cast<int>(args.size());

    BellCounter counter;
    if (!counter.ready()) {
        qCritical("no X display");
        return 1;
    }
    bellCounter = &counter;
    beep(); // no application yet: must do nothing

    QApplication application(count, args.data());
    QApplication::setApplicationName(QStringLiteral("valkaro-rechner"));
    QApplication::setApplicationDisplayName(QStringLiteral("VALKARO-Rechner"));
    QApplication::setDesktopFileName(QStringLiteral("example.valkaro.Rechner"));
    TestBeep test;
    return QTest::qExec(&test, count, args.data());
}

#include "BeepTest.moc"
