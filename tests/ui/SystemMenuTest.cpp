#include "ApplicationIcon.h"
#include "CalculatorTray.h"
#include "Unit1.h"
#include "Unit2.h"
#include "platform/OkButton.h"
#include "platform/WindowMenu.h"

#include <QDesktopServices>
#include <QLabel>
#include <QMenu>
#include <QtTest>

class SystemMenuTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TForm1> form;
    QList<QUrl> opened; // what the calculator asked the desktop to open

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
        const struct { const char* text; unsigned id; bool enabled; } expected[] = {
            {"&Wiederherstellen", WindowMenu::Restore, false}, {"&Verschieben", WindowMenu::Move, true},
            {"&Größe ändern", WindowMenu::Size, false}, {"Mi&nimieren", WindowMenu::Minimize, true},
            {"Ma&ximieren", WindowMenu::Maximize, false}, {nullptr, 0, true},
            {"&Info ...", SC_INFO, true}, {"&Valkaro im WWW", SC_WEB, true},
            {"&E-Mail an VALKARO", SC_EMAIL, true}, {"Send to &Tray", SC_TOTRAY, true},
            {nullptr, 0, true}, {"&Schließen\tAlt+F4", WindowMenu::Close, true},
        };
        form->windowMenu()->updateStates(false, true);
        const QList<QAction*> items = form->windowMenu()->actions();
        QCOMPARE(items.size(), qsizetype(std::size(expected)));
        for (qsizetype i = 0; i < items.size(); ++i) {
            const auto& want = expected[i];
            QCOMPARE(items[i]->isSeparator(), want.text == nullptr);
            if (!want.text)
                continue;
            QCOMPARE(items[i]->text(), QString::fromUtf8(want.text));
            QCOMPARE(WindowMenu::commandOf(items[i]), want.id);
            QCOMPARE(items[i]->isEnabled(), want.enabled);
        }
    }

    // The link and the menu open the same address; the commands leave the calculator alone,
    // also in the error state.
    void linksOpenTheWebAndMailAddresses()
    {
        QTest::keyClicks(form.get(), "1/0=");
        form->windowMenu()->action(SC_WEB)->trigger();
        form->windowMenu()->action(SC_EMAIL)->trigger();
        form->Label2Click();
        QCOMPARE(opened, (QList<QUrl>{QUrl("https://www.valkaro.example"), QUrl("mailto:info@valkaro.example"),
                                      QUrl("https://www.valkaro.example")}));
        QCOMPARE(form->findChild<QLabel*>("Label1")->text(), QStringLiteral("Error"));
    }

    // The icon carries the title and icon of the application, and its menu is the popup menu,
    // so that hosts which show the menu themselves show the same two items.
    void trayIconCarriesTitleIconAndMenu()
    {
        QVERIFY(!form->findChild<CalculatorTray*>()->TrayIcon());
        form->runCommand(SC_TOTRAY);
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
        form->runCommand(SC_TOTRAY);
        QTRY_VERIFY(form->isMinimized());
        QVERIFY(form->isVisible());
        for (auto reason : {QSystemTrayIcon::DoubleClick, QSystemTrayIcon::MiddleClick}) {
            emit form->findChild<CalculatorTray*>()->TrayIcon()->activated(reason);
            QVERIFY(form->isMinimized());
            QVERIFY(!form->findChild<CalculatorTray*>()->PopupMenu1->isVisible());
        }
        // The right button (or a host's ContextMenu call): the menu, at the pointer.
        QCursor::setPos(300, 200);
        emit form->findChild<CalculatorTray*>()->TrayIcon()->activated(QSystemTrayIcon::Context);
        QTRY_VERIFY(form->findChild<CalculatorTray*>()->PopupMenu1->isVisible());
        QCOMPARE(form->findChild<CalculatorTray*>()->PopupMenu1->pos(), QPoint(300, 200));
        form->findChild<CalculatorTray*>()->PopupMenu1->close();
        QVERIFY(form->isMinimized());
        emit form->findChild<CalculatorTray*>()->TrayIcon()->activated(QSystemTrayIcon::Trigger);
        QTRY_VERIFY(!form->isMinimized());
        QCOMPARE(form->findChild<QLabel*>("Label1")->text(), QStringLiteral("15"));

        form->showMinimized();
        form->findChild<CalculatorTray*>()->Anzeigen1->trigger();
        QTRY_VERIFY(!form->isMinimized());
    }

    // "Beenden" in the tray menu ends the program, also while the Info dialog is open.
    void beendenClosesTheInfoDialogToo()
    {
        form->runCommand(SC_INFO);
        QVERIFY(QTest::qWaitForWindowExposed(form->findChild<TForm2*>()));
        form->findChild<CalculatorTray*>()->beenden1->trigger();
        QVERIFY(!form->isVisible());
        QVERIFY(!form->findChild<TForm2*>()->isVisible());
    }
};

QTEST_MAIN(SystemMenuTest)
#include "SystemMenuTest.moc"
