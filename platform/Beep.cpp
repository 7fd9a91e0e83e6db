#include "Beep.h"

#include <QApplication>
#include <QByteArray>
#include <QMetaObject>
#include <QObject>

#include <canberra.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

// How a beep sounds; learnt on the first beep and kept for the program's life.
enum class TBellWay { Unknown, Sound, XBell };

struct TBell {
    std::atomic<TBellWay> way{TBellWay::Unknown};

    std::mutex lock;
    std::condition_variable wake;
    bool pending = false;  // a beep waits for the sound thread; beeps meanwhile join it
    bool started = false;  // the sound thread runs (or has given up)
    QObject* ringer = nullptr;  // rings the X bell on the GUI thread for the sound thread
    QByteArray appName;
    QByteArray appId;
};

// Never destroyed: the sound thread may still be inside libcanberra when the program ends.
TBell& Bell()
{
    static TBell* bell = new TBell;
    return *bell;
}

// A child of the application: the sound thread posts the X bell to it, and it unhooks itself
// (under the lock) when the application goes, so nothing is posted to a dead object.
class TXBellRinger : public QObject {
public:
    explicit TXBellRinger(QObject* parent) : QObject(parent) {}
    ~TXBellRinger() override
    {
        std::lock_guard guard(Bell().lock);
        if (Bell().ringer == this)
            Bell().ringer = nullptr;
    }
};

// Connects to the sound server. The pulse driver speaks to PulseAudio and to PipeWire's pulse
// server alike; the raw ALSA driver is left out on purpose: it bypasses the desktop's sound
// server and, without a sound card, fills the terminal with ALSA's complaints.
ca_context* OpenSoundServer(const TBell& bell)
{
    ca_context* context = nullptr;
    if (ca_context_create(&context) != CA_SUCCESS)
        return nullptr;
    ca_context_change_props(context,
        CA_PROP_APPLICATION_NAME, bell.appName.constData(),
        CA_PROP_APPLICATION_ID, bell.appId.constData(),
        CA_PROP_APPLICATION_ICON_NAME, bell.appId.constData(),
        nullptr);
    if (ca_context_set_driver(context, "pulse") != CA_SUCCESS || ca_context_open(context) != CA_SUCCESS) {
        ca_context_destroy(context);
        return nullptr;
    }
    return context;
}

bool PlayBell(ca_context* context)
{
    const int result = ca_context_play(context, 0,
        CA_PROP_EVENT_ID, "bell",
        CA_PROP_EVENT_DESCRIPTION, "Ungültige Eingabe",
        // The server keeps the decoded sound: later beeps cost one short request.
        CA_PROP_CANBERRA_CACHE_CONTROL, "permanent",
        nullptr);
    // Event sounds switched off by the user count as played: no X bell instead.
    return result == CA_SUCCESS || result == CA_ERROR_DISABLED;
}

// The sound thread: plays each beep through the sound server. At the first failure it rings the
// X bell for that beep, hands every later beep to the GUI thread's X bell, and ends.
void SoundThread(TBell& bell)
{
    ca_context* context = nullptr;
    for (;;) {
        {
            std::unique_lock guard(bell.lock);
            bell.wake.wait(guard, [&] { return bell.pending; });
            bell.pending = false;
        }
        if (!context)
            context = OpenSoundServer(bell);
        if (context && PlayBell(context)) {
            bell.way = TBellWay::Sound;
            continue;
        }
        if (context)
            ca_context_destroy(context);
        std::lock_guard guard(bell.lock);
        bell.way = TBellWay::XBell;
        if (bell.ringer)
            QMetaObject::invokeMethod(bell.ringer, [] { QApplication::beep(); }, Qt::QueuedConnection);
        return;
    }
}

} // namespace

void beep()
{
    auto* application = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!application)
        return;
    TBell& bell = Bell();
    if (bell.way == TBellWay::XBell) {
        QApplication::beep();
        return;
    }

    std::lock_guard guard(bell.lock);
    if (!bell.ringer)
        bell.ringer = new TXBellRinger(application);
    bell.pending = true;
    if (!bell.started) {
        bell.started = true;
        bell.appName = QApplication::applicationDisplayName().toUtf8();
        bell.appId = QGuiApplication::desktopFileName().toUtf8();
        if (bell.appId.isEmpty())
            bell.appId = QCoreApplication::applicationName().toUtf8();
        std::thread(SoundThread, std::ref(bell)).detach();
    }
    bell.wake.notify_one();
}
