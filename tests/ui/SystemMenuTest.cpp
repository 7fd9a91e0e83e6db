#include "ApplicationIcon.h"
#include "Unit1.h"
#include "Unit2.h"
#include "platform/BitBtn.h"
#include "platform/SystemMenu.h"

#include <QLabel>
#include <QMenu>
#include <QtTest>

class SystemMenuTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TForm2> form2;
    std::unique_ptr<TForm1> form;

private slots:
    void initTestCase()
    {
        QApplication::setApplicationDisplayName(QStringLiteral("VALKARO-Rechner"));
        QApplication::setWindowIcon(ApplicationIcon());
    }

    void init()
    {
        form2 = std::make_unique<TForm2>();
        form = std::make_unique<TForm1>(form2.get());
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }

    void cleanup()
    {
        form.reset();
        form2.reset();
    }

    void menuHoldsTheCalculatorsCommandsInOrder()
    {
        const struct { const char* text; unsigned id; bool enabled; } expected[] = {
            {"&Wiederherstellen", SC_RESTORE, false}, {"&Verschieben", SC_MOVE, true},
            {"&Größe ändern", SC_SIZE, false}, {"Mi&nimieren", SC_MINIMIZE, true},
            {"Ma&ximieren", SC_MAXIMIZE, false}, {nullptr, 0, true},
            {"&Info ...", SC_INFO, true}, {"&Valkaro im WWW", SC_WEB, true},
            {"&E-Mail an VALKARO", SC_EMAIL, true}, {"Send to &Tray", SC_TOTRAY, true},
            {nullptr, 0, true}, {"&Schließen\tAlt+F4", SC_CLOSE, true},
        };
        form->SystemMenu()->UpdateStates(false, true);
        const QList<TSystemMenuItem> items = form->SystemMenu()->Items();
        QCOMPARE(items.size(), qsizetype(std::size(expected)));
        for (qsizetype i = 0; i < items.size(); ++i) {
            const auto& want = expected[i];
            QCOMPARE(items[i].separator, want.text == nullptr);
            if (!want.text)
                continue;
            QCOMPARE(items[i].text, QString::fromUtf8(want.text));
            QCOMPARE(items[i].id, want.id);
            QCOMPARE(items[i].enabled, want.enabled);
        }
    }

    void iconDataDescribesTheTrayIcon()
    {
        QCOMPARE(form->IconData.cbSize, 88u);
        QCOMPARE(form->IconData.hWnd, form.get());
        QCOMPARE(form->IconData.uID, 0u);
        QCOMPARE(form->IconData.uFlags, 7u);
        QCOMPARE(form->IconData.uCallbackMessage, 0x0401u);
        QCOMPARE(QString::fromUtf8(form->IconData.szTip.data()), QStringLiteral("VALKARO-Rechner"));
        QVERIFY(!form->IconData.hIcon.isNull());
    }

    // With no notification area a hidden window could never come back: it is minimized.
    void sendToTrayWithoutANotificationAreaMinimizes()
    {
        QVERIFY(!NotificationAreaAvailable());
        QTest::keyClicks(form.get(), "12+3=");
        form->SysCommand(SC_TOTRAY);
        QTRY_VERIFY(form->isMinimized());
        QVERIFY(form->isVisible());
        form->WMTrayIcon(WM_LBUTTONDOWN); // what a click on the icon would do
        QTRY_VERIFY(!form->isMinimized());
        QCOMPARE(form->Label1->text(), QStringLiteral("15"));
    }

    void infoCommandShowsTheDialogEvenInTheErrorState()
    {
        QTest::keyClicks(form.get(), "1/0=");
        bool shown = false;
        bool calculatorStillOnTop = true;
        for (int time = 0; time < 2; ++time) {
            QTimer::singleShot(0, this, [&] {
                shown = form2->isVisible();
                calculatorStillOnTop = form->windowHandle()->flags() & Qt::WindowStaysOnTopHint;
                QTimer::singleShot(0, form2->BitBtn1, &QAbstractButton::click);
            });
            form->SysCommand(SC_INFO);
            QVERIFY(shown);
            QVERIFY(!calculatorStillOnTop);
            QVERIFY(form->windowHandle()->flags() & Qt::WindowStaysOnTopHint);
        }
        QCOMPARE(form->Label1->text(), QStringLiteral("Error"));
        QTest::keyClicks(form.get(), "c");
        QCOMPARE(form->Label1->text(), QStringLiteral("0"));
    }

    void closingTheCalculatorEndsTheInfoDialogToo()
    {
        QTimer::singleShot(0, this, [&] { form->Beenden1Click(); });
        QTimer::singleShot(5000, form2.get(), [this] { form2->hide(); }); // a failure must not hang
        form->SysCommand(SC_INFO); // returns once the loops end
        QVERIFY(!form->isVisible());
    }
};

QTEST_MAIN(SystemMenuTest)
#include "SystemMenuTest.moc"
