#include "ApplicationIcon.h"
#include "Settings.h"
#include "CalculatorTray.h"
#include "Unit1.h"
#include "Unit2.h"
#include "WindowMenuItem.h"
#include "platform/frame/WindowMenu.h"
#include "tests/QtWait.h"

#include <QDesktopServices>
#include <QLabel>
#include <QMenu>
#include <QTimer>
#include <QtTest>

class SystemMenuTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TForm1> form;
    QList<QUrl> opened; // what the calculator asked the desktop to open

    static QUrl WebUrl() { return QUrl(QStringLiteral("https://") + QString::fromUtf8(Face::WebAddress)); }
    static QUrl MailUrl() { return QUrl(QStringLiteral("mailto:") + QString::fromUtf8(Face::ContactAddress)); }

public slots:
    void open(const QUrl& url) { opened.append(url); }

private slots:
    void initTestCase()
    {
        QApplication::setApplicationDisplayName(QStringLiteral("VALKARO-Rechner"));
        QApplication::setWindowIcon(ApplicationIcon());
        for (const char* scheme : {"https", "mailto"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "open");
    }

    void init()
    {
        opened.clear();
        form = std::make_unique<TForm1>();
        form->SetInfoDialog(new TForm2(form.get()));
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }

    void cleanup() { form.reset(); }

    void menuHoldsTheCalculatorsCommandsInOrder()
    {
        const WindowMenu* menu = form->windowMenu();
        const struct { const char* text; QAction* standard; bool enabled; } expected[] = {
            {"&Wiederherstellen", menu->restoreAction(), false}, {"&Verschieben", menu->moveAction(), true},
            {"&Größe ändern", menu->sizeAction(), false}, {"Mi&nimieren", menu->minimizeAction(), true},
            {"Ma&ximieren", menu->maximizeAction(), false}, {nullptr, nullptr, true},
            {"&Info ...", nullptr, true}, {"&Valkaro im WWW", nullptr, true},
            {"&E-Mail an VALKARO", nullptr, true}, {"Send to &Tray", nullptr, true},
            {nullptr, nullptr, true}, {"&Schließen\tAlt+F4", menu->closeAction(), true},
        };
        form->windowMenu()->updateStates(false, true);
        const QList<QAction*> items = menu->actions();
        QCOMPARE(items.size(), qsizetype(std::size(expected)));
        for (qsizetype i = 0; i < items.size(); ++i) {
            const auto& want = expected[i];
            QCOMPARE(items[i]->isSeparator(), want.text == nullptr);
            if (!want.text)
                continue;
            QCOMPARE(items[i]->text(), QString::fromUtf8(want.text));
            if (want.standard)
                QCOMPARE(items[i], want.standard);
            QCOMPARE(items[i]->isEnabled(), want.enabled);
        }
    }

    // Each of the calculator's own items does its command, and only that, also in the error
    // state, which it leaves alone. Without a notification area (there is none here) Send to
    // Tray minimizes.
    void ownItemsDoTheirCommands_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QList<QUrl>>("opens");
        QTest::addColumn<bool>("infoShown");
        QTest::addColumn<bool>("minimized");

        QTest::newRow("Info") << "&Info ..." << QList<QUrl>() << true << false;
        QTest::newRow("web") << "&Valkaro im WWW" << QList<QUrl>{WebUrl()} << false << false;
        QTest::newRow("e-mail") << "&E-Mail an VALKARO" << QList<QUrl>{MailUrl()} << false
                                << false;
        QTest::newRow("Send to Tray") << "Send to &Tray" << QList<QUrl>() << false << true;
    }

    void ownItemsDoTheirCommands()
    {
        QFETCH(QString, item);
        QFETCH(QList<QUrl>, opens);
        QFETCH(bool, infoShown);
        QFETCH(bool, minimized);

        QTest::keyClicks(form.get(), "1/0=");
        QVERIFY(ChooseWindowMenuItem(*form, item));
        QCOMPARE(opened, opens);
        QCOMPARE(form->findChild<TForm2*>()->isVisible(), infoShown);
        WAIT_COMPARE(form->isMinimized(), minimized);
        QVERIFY(form->isVisible());
        QCOMPARE(form->findChild<QLabel*>("Label1")->text(), QStringLiteral("Error"));
    }

    // The link and the menu open the same address; the commands leave the calculator alone,
    // also in the error state.
    void linksOpenTheWebAndMailAddresses()
    {
        QTest::keyClicks(form.get(), "1/0=");
        QVERIFY(ChooseWindowMenuItem(*form, "&Valkaro im WWW"));
        QVERIFY(ChooseWindowMenuItem(*form, "&E-Mail an VALKARO"));
        form->Label2Click();
        QCOMPARE(opened, (QList<QUrl>{WebUrl(), MailUrl(),
                                      WebUrl()}));
        QCOMPARE(form->findChild<QLabel*>("Label1")->text(), QStringLiteral("Error"));
    }

    // The icon carries the title and icon of the application, and its menu is the popup menu,
    // so that hosts which show the menu themselves show the same two items.
    void trayIconCarriesTitleIconAndMenu()
    {
        QVERIFY(!form->findChild<CalculatorTray*>()->TrayIcon());
        QVERIFY(ChooseWindowMenuItem(*form, "Send to &Tray"));
        QVERIFY(form->findChild<CalculatorTray*>()->TrayIcon());
        QCOMPARE(form->findChild<CalculatorTray*>()->TrayIcon()->toolTip(), QStringLiteral("VALKARO-Rechner"));
        QVERIFY(!form->findChild<CalculatorTray*>()->TrayIcon()->icon().isNull());
        QVERIFY(form->findChild<CalculatorTray*>()->TrayIcon()->isVisible());
        QCOMPARE(form->findChild<CalculatorTray*>()->TrayIcon()->contextMenu(), form->findChild<CalculatorTray*>()->PopupMenu1);
        const QList<QAction*> items = form->findChild<CalculatorTray*>()->PopupMenu1->actions();
        QCOMPARE(items.size(), 2);
        QCOMPARE(items[0]->text(), QStringLiteral("Anzeigen"));
        QCOMPARE(items[1]->text(), QStringLiteral("Beenden"));
        QCOMPARE(form->findChild<CalculatorTray*>()->PopupMenu1->parent(), nullptr); // not blocked with the calculator
    }

    // With no notification area a hidden window could never come back: it is minimized.
    // A left click on the icon (or "Anzeigen") restores it; the right button opens the menu.
    void trayClicksWithoutANotificationArea()
    {
        QVERIFY(!QSystemTrayIcon::isSystemTrayAvailable());
        QTest::keyClicks(form.get(), "12+3=");
        QVERIFY(ChooseWindowMenuItem(*form, "Send to &Tray"));
        WAIT_VERIFY(form->isMinimized());
        QVERIFY(form->isVisible());
        for (auto reason : {QSystemTrayIcon::DoubleClick, QSystemTrayIcon::MiddleClick}) {
            emit form->findChild<CalculatorTray*>()->TrayIcon()->activated(reason);
            QVERIFY(form->isMinimized());
            QVERIFY(!form->findChild<CalculatorTray*>()->PopupMenu1->isVisible());
        }
        // The right button (or a host's ContextMenu call): the menu, at the pointer.
        QCursor::setPos(300, 200);
        emit form->findChild<CalculatorTray*>()->TrayIcon()->activated(QSystemTrayIcon::Context);
        WAIT_VERIFY(form->findChild<CalculatorTray*>()->PopupMenu1->isVisible());
        QCOMPARE(form->findChild<CalculatorTray*>()->PopupMenu1->pos(), QPoint(300, 200));
        form->findChild<CalculatorTray*>()->PopupMenu1->close();
        QVERIFY(form->isMinimized());
        emit form->findChild<CalculatorTray*>()->TrayIcon()->activated(QSystemTrayIcon::Trigger);
        WAIT_VERIFY(!form->isMinimized());
        QCOMPARE(form->findChild<QLabel*>("Label1")->text(), QStringLiteral("15"));

        form->showMinimized();
        form->findChild<CalculatorTray*>()->Anzeigen1->trigger();
        WAIT_VERIFY(!form->isMinimized());
    }

    // "Beenden" in the tray menu ends the program with status 0, whatever dialog is open: the
    // application's event loop returns, as the program's main() does then.
    void beendenEndsTheProgram_data()
    {
        QTest::addColumn<QString>("info");
        QTest::newRow("no dialog") << "closed";
        QTest::newRow("the Info dialog open") << "open";
        QTest::newRow("the Info dialog minimized") << "minimized";
    }

    void beendenEndsTheProgram()
    {
        QFETCH(QString, info);
        auto* infoDialog = form->findChild<TForm2*>();
        if (info != "closed") {
            QVERIFY(ChooseWindowMenuItem(*form, "&Info ..."));
            QVERIFY(QTest::qWaitForWindowExposed(infoDialog));
        }
        if (info == "minimized")
            infoDialog->windowMenu()->minimizeAction()->trigger();

        // As the menu runs it: from the event loop the program's main() waits in.
        QTimer::singleShot(0, form->findChild<CalculatorTray*>()->beenden1, &QAction::trigger);
        constexpr int bound = 5000; // ms, for slow machines; a quit comes within the first events
        bool stillRunning = false;
        QTimer guard;
        guard.setSingleShot(true);
        connect(&guard, &QTimer::timeout, qApp, [&] {
            stillRunning = true;
            QCoreApplication::exit(99);
        });
        guard.start(bound);
        const int status = QApplication::exec();
        guard.stop();
        QVERIFY2(!stillRunning, qPrintable(QStringLiteral("with the Info dialog %1, Beenden left the program running: its event "
                                                          "loop still ran %2 ms later; the calculator window is %3")
                                               .arg(info)
                                               .arg(bound)
                                               .arg(form->isVisible() ? QStringLiteral("shown") : QStringLiteral("hidden"))));
        QCOMPARE(status, 0);
        QVERIFY(!form->isVisible());
        QVERIFY(!infoDialog->isVisible());
    }
};

QTEST_MAIN(SystemMenuTest)
#include "SystemMenuTest.moc"
