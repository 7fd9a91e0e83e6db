// The notification area goes away while the calculator hides in it: the calculator comes back
// minimized with its values. One kind of tray per run (Qt picks the kind once per process):
//   TrayHostTest xembed   an X tray that a window of this test plays
//   TrayHostTest sni      a StatusNotifierWatcher this test plays on the session bus, in a
//                         process of its own (TrayHostTest --fake-watcher)
// And a watcher that comes only after a Send to Tray found no notification area at all:
//   TrayHostTest watcherComesLater
// And what the window asks of the window manager as it comes back from the X tray:
//   TrayHostTest backFromTheTrayMapsNormal
#include "ApplicationIcon.h"
#include "CalculatorTray.h"
#include "Unit1.h"
#include "WindowMenuItem.h"
#include "tests/QtWait.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QAbstractEventDispatcher>
#include <QLabel>
#include <QProcess>
#include <QtTest>

#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include "FakeXTray.h" // last of the X headers: it takes Xlib's Bool out of the way

namespace {

// The atoms of a window's _NET_WM_STATE, by name.
QStringList NetWmState(Display* display, Window window)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    QStringList names;
    if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_STATE", False), 0, 64, False, XA_ATOM,
                           &type, &format, &count, &after, &data) == Success && data) {
        for (unsigned long i = 0; i < count; ++i) {
            char* name = XGetAtomName(display, reinterpret_cast<Atom*>(data)[i]);
            names.append(QString::fromLatin1(name));
            XFree(name);
        }
        XFree(data);
    }
    return names;
}

int InitialState(Display* display, Window window)
{
    XWMHints* hints = XGetWMHints(display, window);
    const int state = hints && (hints->flags & StateHint) ? hints->initial_state : NormalState;
    XFree(hints);
    return state;
}

} // namespace

// The watcher's side of the StatusNotifierItem protocol, with one host that never shows
// anything, and two calls the test makes as the panel would go. Serves from a process of its own:
// the calculator calls it blocking, and Qt hands each call that reaches a process to the GUI
// thread first (the calculator watches them there), so a watcher in the calculator's process
// would wait for the very thread that waits for it.
class FakeWatcher : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ hostRegistered)
    Q_PROPERTY(int ProtocolVersion READ protocolVersion)
    Q_PROPERTY(QStringList RegisteredStatusNotifierItems READ items)
public:
    static constexpr char service[] = "org.kde.StatusNotifierWatcher";
    static constexpr char path[] = "/StatusNotifierWatcher";
    static constexpr char interface[] = "org.kde.StatusNotifierWatcher";

    bool hostRegistered() const { return hostRegistered_; }
    int protocolVersion() const { return 0; }
    QStringList items() const { return items_; }

public slots:
    void RegisterStatusNotifierItem(const QString& item) { items_.append(item); }
    void RegisterStatusNotifierHost(const QString&) {}

    // As when the panel crashes and the watcher stays.
    void HostLeaves()
    {
        hostRegistered_ = false;
        emit StatusNotifierHostUnregistered();
    }
    // As when the panel crashes with the watcher in it.
    void LeaveTheBus() { QDBusConnection::sessionBus().unregisterService(service); }

signals:
    void StatusNotifierHostUnregistered();

private:
    bool hostRegistered_ = true;
    QStringList items_;
};

class TrayHostTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TForm1> form;

    // The fake watcher in a process of its own, on the bus once this returns true.
    static bool StartFakeWatcher(QProcess& watcher)
    {
        watcher.setProcessChannelMode(QProcess::ForwardedChannels);
        watcher.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--fake-watcher")});
        return QTest::qWaitFor(
            [] { return QDBusConnection::sessionBus().interface()->isServiceRegistered(FakeWatcher::service); });
    }

    static QDBusMessage CallWatcher(const QString& interface, const QString& method, const QVariantList& arguments)
    {
        QDBusMessage call = QDBusMessage::createMethodCall(FakeWatcher::service, FakeWatcher::path, interface, method);
        call.setArguments(arguments);
        return QDBusConnection::sessionBus().call(call);
    }

    static QStringList RegisteredItems()
    {
        const QDBusMessage reply =
            CallWatcher(QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"),
                        {QString::fromLatin1(FakeWatcher::interface), QStringLiteral("RegisteredStatusNotifierItems")});
        return reply.arguments().value(0).value<QDBusVariant>().variant().toStringList();
    }

    // 12+3= typed, then Send to Tray; the window must be hidden, and stay so while the host does.
    void HideInTheTray()
    {
        QTest::keyClicks(form.get(), "12+3=");
        QVERIFY(ChooseWindowMenuItem(*form, "Send to &Tray"));
        QVERIFY(!form->isVisible());
        QTest::qWait(1500);
        QVERIFY(!form->isVisible());
    }

    // Waiting in the tray all day, the calculator must not wake the processor: none of its
    // objects has a timer running.
    void ExpectNoTimerRunning()
    {
        QObjectList objects{qApp};
        objects += qApp->findChildren<QObject*>();
        for (QWidget* window : QApplication::topLevelWidgets()) {
            objects += window;
            objects += window->findChildren<QObject*>();
        }
        for (QObject* object : objects) {
            const auto timers = QAbstractEventDispatcher::instance()->registeredTimers(object);
            QVERIFY2(timers.isEmpty(), object->metaObject()->className());
        }
    }

    void ExpectBackMinimizedWithItsValues()
    {
        WAIT_VERIFY(form->isVisible());
        QVERIFY(form->isMinimized());
        QCOMPARE(form->findChild<QLabel*>("Label1")->text(), QStringLiteral("15"));
    }

private slots:
    void initTestCase()
    {
        QApplication::setApplicationDisplayName(QStringLiteral("VALKARO-Rechner"));
        QApplication::setWindowIcon(ApplicationIcon());
    }

    void init()
    {
        form = std::make_unique<TForm1>();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }

    void cleanup() { form.reset(); }

    void xembed()
    {
        FakeXTray tray;
        WAIT_VERIFY(QSystemTrayIcon::isSystemTrayAvailable());
        HideInTheTray();
        ExpectNoTimerRunning();
        tray.vanish();
        ExpectBackMinimizedWithItsValues();
    }

    // Back from the tray the window maps as a normal window, also when the program once
    // minimized it: its hints ask for the normal state, and it carries no _NET_WM_STATE_HIDDEN,
    // which a window manager that keeps what it finds there (i3) would leave on the shown window.
    void backFromTheTrayMapsNormal_data()
    {
        QTest::addColumn<bool>("minimizedBefore");
        QTest::newRow("never minimized") << false;
        QTest::newRow("once minimized by the program") << true;
    }

    void backFromTheTrayMapsNormal()
    {
        QFETCH(bool, minimizedBefore);
        FakeXTray tray;
        WAIT_VERIFY(QSystemTrayIcon::isSystemTrayAvailable());
        Display* display = XOpenDisplay(nullptr);
        const auto closeDisplay = qScopeGuard([display] { XCloseDisplay(display); });
        const auto window = static_cast<Window>(form->winId());
        if (minimizedBefore) {
            // What Qt leaves when the program minimized the window and the window manager
            // restored it: the hints still ask for the iconic state.
            XWMHints* hints = XGetWMHints(display, window);
            QVERIFY(hints);
            hints->flags |= StateHint;
            hints->initial_state = IconicState;
            XSetWMHints(display, window, hints);
            XFree(hints);
            XSync(display, False);
        }
        QVERIFY(ChooseWindowMenuItem(*form, "Send to &Tray"));
        QVERIFY(!form->isVisible());
        form->findChild<CalculatorTray*>()->Anzeigen1->trigger();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        XSync(display, False);
        QCOMPARE(InitialState(display, window), NormalState);
        const QStringList state = NetWmState(display, window);
        QVERIFY2(!state.contains("_NET_WM_STATE_HIDDEN"), qPrintable(state.join(' ')));
    }

    void sni_data()
    {
        QTest::addColumn<QString>("leaving");
        QTest::newRow("the watcher leaves the bus") << "watcher";
        QTest::newRow("the host leaves, the watcher stays and says so") << "host";
        // As Plasma's watcher does when the shell crashes: only the host's own name tells.
        QTest::newRow("the host leaves the bus, the watcher keeps it on its list") << "host name";
    }

    void sni()
    {
        QFETCH(QString, leaving);
        QDBusConnection bus = QDBusConnection::sessionBus();
        QVERIFY2(bus.isConnected(), "no session bus: run me with dbus-run-session");
        QProcess watcher;
        const auto stop = qScopeGuard([&] {
            watcher.kill();
            watcher.waitForFinished();
        });
        QVERIFY2(StartFakeWatcher(watcher), "the fake watcher did not come on the bus");

        // The host holds a name of its own, as hosts do, on a connection of its own.
        QDBusConnection host = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("host"));
        const QString hostName = QStringLiteral("org.kde.StatusNotifierHost-%1").arg(QCoreApplication::applicationPid());
        QVERIFY(host.registerService(hostName));
        const auto hostGone = qScopeGuard([] { QDBusConnection::disconnectFromBus(QStringLiteral("host")); });

        HideInTheTray();
        QCOMPARE(RegisteredItems().size(), 1); // the icon went to D-Bus, not to an X tray
        ExpectNoTimerRunning();
        const QString interface = QString::fromLatin1(FakeWatcher::interface);
        if (leaving == "watcher")
            QCOMPARE(CallWatcher(interface, QStringLiteral("LeaveTheBus"), {}).type(), QDBusMessage::ReplyMessage);
        else if (leaving == "host")
            QCOMPARE(CallWatcher(interface, QStringLiteral("HostLeaves"), {}).type(), QDBusMessage::ReplyMessage);
        else
            QVERIFY(host.unregisterService(hostName));
        ExpectBackMinimizedWithItsValues();
    }

    // Sent to the tray while no notification area runs, the calculator minimizes; once a
    // watcher runs, the next Send to Tray hides it only where the icon has reached that
    // watcher. Either way the user can still get the window back.
    void watcherComesLater()
    {
        QVERIFY2(QDBusConnection::sessionBus().isConnected(), "no session bus: run me with dbus-run-session");
        QTest::keyClicks(form.get(), "12+3=");
        QVERIFY(ChooseWindowMenuItem(*form, "Send to &Tray"));
        ExpectBackMinimizedWithItsValues();

        QProcess watcher;
        const auto stop = qScopeGuard([&] {
            watcher.kill();
            watcher.waitForFinished();
        });
        QVERIFY2(StartFakeWatcher(watcher), "the fake watcher did not come on the bus");
        form->showNormal();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        QVERIFY(ChooseWindowMenuItem(*form, "Send to &Tray"));
        const auto reachable = [&] { return form->isVisible() || !RegisteredItems().isEmpty(); };
        static_cast<void>(QTest::qWaitFor(reachable));
        QVERIFY2(reachable(), "expected the window shown or its icon registered with the watcher; "
                              "seen: the window hidden and no item registered");
    }
};

// TrayHostTest --fake-watcher: the watcher, until it is ended.
int ServeFakeWatcher(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    FakeWatcher watcher;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.registerObject(FakeWatcher::path, &watcher,
                            QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals |
                                QDBusConnection::ExportAllProperties) ||
        !bus.registerService(FakeWatcher::service))
        return 1;
    return app.exec();
}

int main(int argc, char* argv[])
{
    if (argc == 2 && qstrcmp(argv[1], "--fake-watcher") == 0)
        return ServeFakeWatcher(argc, argv);
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TrayHostTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "TrayHostTest.moc"
