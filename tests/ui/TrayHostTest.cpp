// The notification area goes away while the calculator hides in it: the calculator comes back
// minimized with its values. One kind of tray per run (Qt picks the kind once per process):
//   TrayHostTest xembed   an X tray that a window of this test plays
//   TrayHostTest sni      a StatusNotifierWatcher this test plays on the session bus
#include "ApplicationIcon.h"
#include "Unit1.h"
#include "WindowMenuItem.h"
#include "tests/QtWait.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QAbstractEventDispatcher>
#include <QLabel>
#include <QThread>
#include <QtTest>

#include "FakeXTray.h"

// The watcher's side of the StatusNotifierItem protocol, with one host that never shows
// anything. Lives on its own connection and thread, so the calculator's blocking calls to it
// are answered.
class FakeWatcher : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ hostRegistered)
    Q_PROPERTY(int ProtocolVersion READ protocolVersion)
    Q_PROPERTY(QStringList RegisteredStatusNotifierItems READ items)
public:
    static constexpr char service[] = "org.kde.StatusNotifierWatcher";

    bool hostRegistered() const { return hostRegistered_; }
    int protocolVersion() const { return 0; }
    QStringList items() const { return items_; }

    // As when the panel crashes and the watcher stays.
    void hostLeaves()
    {
        hostRegistered_ = false;
        emit StatusNotifierHostUnregistered();
    }

public slots:
    void RegisterStatusNotifierItem(const QString& item) { items_.append(item); }
    void RegisterStatusNotifierHost(const QString&) {}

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
        QThread thread;
        thread.start();
        FakeWatcher watcher;
        watcher.moveToThread(&thread);
        QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("watcher"));
        QVERIFY2(bus.isConnected(), "no session bus: run me with dbus-run-session");
        bool serving = false; // registered from the watcher's thread, where its calls arrive
        QMetaObject::invokeMethod(&watcher, [&] {
            serving = bus.registerObject(QStringLiteral("/StatusNotifierWatcher"), &watcher,
                                         QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals |
                                             QDBusConnection::ExportAllProperties) &&
                      bus.registerService(FakeWatcher::service);
        }, Qt::BlockingQueuedConnection);
        QVERIFY(serving);
        const auto stop = qScopeGuard([&] {
            QDBusConnection::disconnectFromBus(QStringLiteral("watcher"));
            thread.quit();
            thread.wait();
        });

        // The host holds a name of its own, as hosts do, on a connection of its own.
        QDBusConnection host = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("host"));
        const QString hostName = QStringLiteral("org.kde.StatusNotifierHost-%1").arg(QCoreApplication::applicationPid());
        QVERIFY(host.registerService(hostName));
        const auto hostGone = qScopeGuard([] { QDBusConnection::disconnectFromBus(QStringLiteral("host")); });

        const auto registered = [&] {
            QStringList items;
            QMetaObject::invokeMethod(&watcher, [&] { items = watcher.items(); }, Qt::BlockingQueuedConnection);
            return items;
        };
        HideInTheTray();
        QCOMPARE(registered().size(), 1); // the icon went to D-Bus, not to an X tray
        ExpectNoTimerRunning();
        if (leaving == "watcher")
            QVERIFY(bus.unregisterService(FakeWatcher::service));
        else if (leaving == "host")
            QMetaObject::invokeMethod(&watcher, &FakeWatcher::hostLeaves, Qt::BlockingQueuedConnection);
        else
            QVERIFY(host.unregisterService(hostName));
        ExpectBackMinimizedWithItsValues();
    }
};

QTEST_MAIN(TrayHostTest)
#include "TrayHostTest.moc"
