#include "Beep.h"

#include <QApplication>
#include <QByteArray>
#include <QLibrary>
#include <QMetaObject>
#include <QObject>

#include <canberra.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

// How a beep sounds; learnt on the first beep and kept for the program's life.
enum class BellWay { Unknown, Sound, XBell };

struct Bell {
    std::atomic<BellWay> way{BellWay::Unknown};

    std::mutex lock;
    std::condition_variable wake;
    bool pending = false;  // a beep waits for the sound thread; beeps meanwhile join it
    bool stopping = false;  // the application goes: the sound thread closes its connection and ends
    std::thread soundThread;  // started by the first beep of an application, joined when it goes
    QObject* ringer = nullptr;  // rings the X bell on the GUI thread for the sound thread
    QByteArray appName;
    QByteArray appId;
};

// Never destroyed: a program that ends without destroying its application (exit() from a
// handler) must not meet a joinable thread in a static destructor.
Bell& bell()
{
    static Bell* bell = new Bell;
    return *bell;
}

// A child of the application: the sound thread posts the X bell to it. When the application
// goes, it unhooks itself, so nothing is posted to a dead object, and ends the sound thread,
// which closes its connection to the sound server: nothing of the bell outlives the application.
class XBellRinger : public QObject {
    Q_OBJECT
public:
    explicit XBellRinger(QObject* parent) : QObject(parent) {}
    ~XBellRinger() override
    {
        Bell& state = bell();
        std::thread soundThread;
        {
            std::lock_guard guard(state.lock);
            if (state.ringer != this)
                return;
            state.ringer = nullptr;
            state.stopping = true;
            soundThread = std::move(state.soundThread);
        }
        state.wake.notify_one();
        if (soundThread.joinable())
            soundThread.join();
        // A later application starts a sound thread of its own at its first beep.
        std::lock_guard guard(state.lock);
        state.stopping = false;
        state.pending = false;
    }
};

// libcanberra, loaded by the sound thread at the first beep: most sessions never beep, and the
// library with its codecs costs start-up time and memory. Missing, it leaves the X bell.
struct Canberra {
    decltype(&ca_context_create) create = nullptr;
    decltype(&ca_context_change_props) changeProps = nullptr;
    decltype(&ca_context_set_driver) setDriver = nullptr;
    decltype(&ca_context_open) open = nullptr;
    decltype(&ca_context_play) play = nullptr;
    decltype(&ca_context_destroy) destroy = nullptr;

    bool load()
    {
        // Never unloaded: the sound driver's own threads may still be winding down at the end.
        library.setLoadHints(QLibrary::PreventUnloadHint);
        if (!library.load())
            return false;
        create = reinterpret_cast<decltype(create)>(library.resolve("ca_context_create"));
        changeProps = reinterpret_cast<decltype(changeProps)>(library.resolve("ca_context_change_props"));
        setDriver = reinterpret_cast<decltype(setDriver)>(library.resolve("ca_context_set_driver"));
        open = reinterpret_cast<decltype(open)>(library.resolve("ca_context_open"));
        play = reinterpret_cast<decltype(play)>(library.resolve("ca_context_play"));
        destroy = reinterpret_cast<decltype(destroy)>(library.resolve("ca_context_destroy"));
        return create && changeProps && setDriver && open && play && destroy;
    }

private:
    QLibrary library{QStringLiteral("canberra"), 0};
};

// Connects to the sound server. The pulse driver speaks to PulseAudio and to PipeWire's pulse
// server alike; the raw ALSA driver is left out on purpose: it bypasses the desktop's sound
// server and, without a sound card, fills the terminal with ALSA's complaints.
ca_context* openSoundServer(const Canberra& canberra, const Bell& bell)
{
    ca_context* context = nullptr;
    if (canberra.create(&context) != CA_SUCCESS)
        return nullptr;
    canberra.changeProps(context,
        CA_PROP_APPLICATION_NAME, bell.appName.constData(),
        CA_PROP_APPLICATION_ID, bell.appId.constData(),
        CA_PROP_APPLICATION_ICON_NAME, bell.appId.constData(),
        nullptr);
    if (canberra.setDriver(context, "pulse") != CA_SUCCESS || canberra.open(context) != CA_SUCCESS) {
        canberra.destroy(context);
        return nullptr;
    }
    return context;
}

bool playBell(const Canberra& canberra, ca_context* context)
{
    const int result = canberra.play(context, 0,
        CA_PROP_EVENT_ID, "bell",
        CA_PROP_EVENT_DESCRIPTION, "Ungültige Eingabe",
        // The server keeps the decoded sound: later beeps cost one short request.
        CA_PROP_CANBERRA_CACHE_CONTROL, "permanent",
        nullptr);
    // Event sounds switched off by the user count as played: no X bell instead.
    return result == CA_SUCCESS || result == CA_ERROR_DISABLED;
}

// The sound thread: plays each beep through the sound server. At the first failure it rings the
// X bell for that beep, hands every later beep to the GUI thread's X bell, and ends. It also
// ends, closing its connection, when the application goes.
void soundThread(Bell& bell)
{
    Canberra canberra;
    const bool loaded = canberra.load();
    ca_context* context = nullptr;
    for (;;) {
        {
            std::unique_lock guard(bell.lock);
            bell.wake.wait(guard, [&] { return bell.pending || bell.stopping; });
            if (bell.stopping) {
                guard.unlock();
                if (context)
                    canberra.destroy(context);
                return;
            }
            bell.pending = false;
        }
        if (loaded && !context)
            context = openSoundServer(canberra, bell);
        if (context && playBell(canberra, context)) {
            bell.way = BellWay::Sound;
            continue;
        }
        if (context)
            canberra.destroy(context);
        std::lock_guard guard(bell.lock);
        bell.way = BellWay::XBell;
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
    Bell& state = bell();
    if (state.way == BellWay::XBell) {
        QApplication::beep();
        return;
    }

    std::lock_guard guard(state.lock);
    if (!state.ringer)
        state.ringer = new XBellRinger(application);
    state.pending = true;
    if (!state.soundThread.joinable()) {
        state.appName = QApplication::applicationDisplayName().toUtf8();
        state.appId = QGuiApplication::desktopFileName().toUtf8();
        if (state.appId.isEmpty())
            state.appId = QCoreApplication::applicationName().toUtf8();
        state.soundThread = std::thread(soundThread, std::ref(state));
    }
    state.wake.notify_one();
}

#include "Beep.moc"
