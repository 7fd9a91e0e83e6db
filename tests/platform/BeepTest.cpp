// MessageBeep as the desktop hears it, in one of two worlds chosen by the first argument:
//   xbell  no sound server answers: every beep rings the X bell, the first one included
//   sound  a sound server runs (tests/platform/with-pulseaudio): every beep plays there and the
//          X bell stays silent
// X bells are counted as XkbBellNotify events on a connection of our own, sounds as new
// playback streams that `pactl subscribe` reports.

#include "platform/Beep.h"

#include <QApplication>
#include <QProcess>
#include <QTest>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>

#include <cstring>
#include <optional>
#include <vector>

namespace {

enum class TWorld { XBell, Sound };

// Counts the X server's bells from the moment it is made.
class TBellCounter {
public:
    TBellCounter()
    {
        int opcode = 0, error = 0, major = XkbMajorVersion, minor = XkbMinorVersion;
        Display_ = XkbOpenDisplay(nullptr, &EventBase, &error, &major, &minor, nullptr);
        if (Display_ && XkbQueryExtension(Display_, &opcode, &EventBase, &error, &major, &minor))
            XkbSelectEvents(Display_, XkbUseCoreKbd, XkbBellNotifyMask, XkbBellNotifyMask);
        if (Display_)
            XSync(Display_, False);
    }
    ~TBellCounter()
    {
        if (Display_)
            XCloseDisplay(Display_);
    }
    bool Ready() const { return Display_ != nullptr; }

    int Bells()
    {
        XSync(Display_, False);
        while (XPending(Display_)) {
            XEvent event;
            XNextEvent(Display_, &event);
            if (event.type == EventBase && reinterpret_cast<XkbAnyEvent&>(event).xkb_type == XkbBellNotify)
                ++Count;
        }
        return Count;
    }

private:
    Display* Display_ = nullptr;
    int EventBase = 0;
    int Count = 0;
};

// Counts the playback streams the sound server opens.
class TSoundCounter {
public:
    TSoundCounter()
    {
        Subscriber.start(QStringLiteral("pactl"), {QStringLiteral("subscribe")});
        Subscriber.waitForStarted();
    }
    ~TSoundCounter()
    {
        Subscriber.kill();
        Subscriber.waitForFinished();
    }
    int Sounds()
    {
        Output += Subscriber.readAllStandardOutput();
        return Output.count("'new' on sink-input");
    }

private:
    QProcess Subscriber;
    QByteArray Output;
};

TBellCounter* Counter = nullptr;
TWorld World = TWorld::XBell;

} // namespace

class TestBeep : public QObject {
    Q_OBJECT

private slots:
    void WithoutApplicationNothingRings()
    {
        // main() beeped before the application existed.
        QCOMPARE(Counter->Bells(), 0);
    }

    void EveryBeepSoundsOnce()
    {
        std::optional<TSoundCounter> sounds;
        if (World == TWorld::Sound) {
            sounds.emplace();
            QTest::qWait(200); // pactl has subscribed
        }
        auto sounded = [&] { return World == TWorld::Sound ? sounds->Sounds() : Counter->Bells(); };
        auto silent = [&] { return World == TWorld::Sound ? Counter->Bells() : 0; };

        // The first beep also finds out how beeps sound; later ones know it.
        for (int beeps = 1; beeps <= 3; ++beeps) {
            MessageBeep(MB_OK);
            QTRY_COMPARE(sounded(), beeps);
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
    World = std::strcmp(args[1], "sound") == 0 ? TWorld::Sound : TWorld::XBell;
    args.erase(args.begin() + 1);
    int count = static_cast<int>(args.size());

    TBellCounter counter;
    if (!counter.Ready()) {
        qCritical("no X display");
        return 1;
    }
    Counter = &counter;
    MessageBeep(MB_OK); // no application yet: must do nothing

    QApplication application(count, args.data());
    QApplication::setApplicationName(QStringLiteral("valkaro-rechner"));
    QApplication::setApplicationDisplayName(QStringLiteral("VALKARO-Rechner"));
    QApplication::setDesktopFileName(QStringLiteral("example.valkaro.Rechner"));
    TestBeep test;
    return QTest::qExec(&test, count, args.data());
}

#include "BeepTest.moc"
