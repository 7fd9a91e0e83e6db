#include "ApplicationIcon.h"
#include "Unit1.h"
#include "Unit2.h"
#include "platform/BitBtn.h"
#include "platform/Image.h"
#include "platform/ModalForm.h"
#include "platform/SpeedButton.h"

#include <QDir>
#include <QLabel>
#include <QScreen>
#include <QtTest>

#include <functional>

class Form2Test : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TForm2> form2;
    std::unique_ptr<TForm1> form1;

    // Runs the dialog modally and acts on it from inside its loop.
    // Synthetic test events carry no X timestamps, so once the dialog has been hidden the X
    // server refuses the focus to it again; later showings are not checked for the focus.
    int ShowAndThen(const std::function<void()>& act, bool checkFocus = true)
    {
        QTimer::singleShot(0, this, [&] {
            // Whatever fails below, the dialog's loop must end.
            const auto closeLeftOpen = qScopeGuard([this] {
                if (form2->isVisible())
                    QTimer::singleShot(0, form2.get(), [this] { form2->hide(); });
            });
            QVERIFY(QTest::qWaitForWindowExposed(form2.get()));
            if (checkFocus)
                QTRY_COMPARE(QApplication::focusWidget(), form2->BitBtn1);
            act();
        });
        return form2->ShowModal();
    }

private slots:
    void initTestCase() { QApplication::setWindowIcon(ApplicationIcon()); }

    void init()
    {
        form2 = std::make_unique<TForm2>();
        form1 = std::make_unique<TForm1>(form2.get());
        form1->show();
        QVERIFY(QTest::qWaitForWindowExposed(form1.get()));
    }

    void cleanup()
    {
        form1.reset();
        form2.reset();
    }

    void layout()
    {
        QCOMPARE(form2->ClientArea()->size(), QSize(257, 236));
        QCOMPARE(form2->windowTitle(), QStringLiteral("Info"));
        QCOMPARE(form2->Image1->geometry(), QRect(0, 8, 257, 81));
        QCOMPARE(form2->Image1->Picture().size(), QSize(249, 65));
        QCOMPARE(form2->Label1->pos(), QPoint(40, 104));
        QCOMPARE(form2->Label1->text(), QStringLiteral("VALKARO Taschenrechner"));
        QCOMPARE(form2->Label2->pos(), QPoint(40, 128));
        QCOMPARE(form2->Label2->text(), QStringLiteral("Version 1.01"));
        QCOMPARE(form2->Label3->pos(), QPoint(40, 152));
        QVERIFY(form2->Label3->geometry().right() < 257);
        QCOMPARE(form2->BitBtn1->geometry(), QRect(56, 184, 145, 25));
        QCOMPARE(form2->BitBtn1->text(), QStringLiteral("OK"));
        QVERIFY(form2->BitBtn1->isDefault());
    }

    void closesByOkEnterAndAltF4_data()
    {
        QTest::addColumn<int>("how");
        QTest::addColumn<int>("result");
        QTest::newRow("OK button") << 0 << int(mrOk);
        QTest::newRow("Enter") << 1 << int(mrOk);
        QTest::newRow("Space on the focused OK") << 2 << int(mrOk);
        QTest::newRow("Alt+F4") << 3 << int(mrCancel);
    }

    void closesByOkEnterAndAltF4()
    {
        QFETCH(int, how);
        QFETCH(int, result);
        bool wasModal = false;
        const int got = ShowAndThen([&] {
            wasModal = form2->isVisible();
            switch (how) {
            case 0: QTest::mouseClick(form2->BitBtn1, Qt::LeftButton); break;
            case 1: QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); break;
            case 2: QTest::keyClick(form2->BitBtn1, Qt::Key_Space); break;
            case 3: QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4, Qt::AltModifier); break;
            }
        });
        QVERIFY(wasModal);
        QCOMPARE(got, result);
        QVERIFY(!form2->isVisible());
    }

    void escapeDoesNothingAndTheCalculatorWaits()
    {
        bool stillOpen = false;
        QString displayWhileOpen;
        const int got = ShowAndThen([&] {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            stillOpen = form2->isVisible();
            QTest::keyClicks(form1.get(), "7"); // the calculator takes no input meanwhile
            QTest::mouseClick(form1->SpeedButton(1), Qt::LeftButton);
            displayWhileOpen = form1->Label1->text();
            QTest::mouseClick(form2->BitBtn1, Qt::LeftButton);
        });
        QVERIFY(stillOpen);
        QCOMPARE(displayWhileOpen, QStringLiteral("0"));
        QCOMPARE(got, int(mrOk));
        QTest::keyClicks(form1.get(), "7");
        QCOMPARE(form1->Label1->text(), QStringLiteral("7"));
    }

    void keepsItsPlaceBetweenShowings()
    {
        ShowAndThen([&] {
            form2->move(form2->pos() + QPoint(30, 20));
            QTest::mouseClick(form2->BitBtn1, Qt::LeftButton);
        });
        const QPoint closedAt = form2->pos();
        QPoint shownAt;
        ShowAndThen([&] {
            shownAt = form2->pos();
            QTest::mouseClick(form2->BitBtn1, Qt::LeftButton);
        }, /*checkFocus=*/false);
        QCOMPARE(shownAt, closedAt);
    }

    void screenshot()
    {
        ShowAndThen([&] {
            QTest::qWait(100);
            const QPixmap shot = form2->screen()->grabWindow(0, form2->x(), form2->y(), form2->width(), form2->height());
            shot.save(QDir(QStringLiteral(SCREENSHOT_DIR)).filePath(
                QStringLiteral("screenshot-form2-scale%1.png").arg(form2->devicePixelRatio())));
            QTest::mouseClick(form2->BitBtn1, Qt::LeftButton);
        });
    }
};

QTEST_MAIN(Form2Test)
#include "Form2Test.moc"
