#include "ApplicationIcon.h"
#include "ControlPlacement.h"
#include "LayerRequests.h"
#include "Unit1.h"
#include "Unit2.h"
#include "WindowMenuItem.h"
#include "platform/controls/KeyButton.h"
#include "platform/controls/OkButton.h"
#include "platform/controls/PictureBox.h"
#include "platform/frame/WindowMenu.h"
#include "tests/QtWait.h"

#include <QDir>
#include <QLabel>
#include <QScreen>
#include <QtTest>

class Form2Test : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TForm1> form1;
    TForm2* form2 = nullptr; // the calculator's

    // The dialog's controls and the calculator's display, by their names.
    template <typename Control = QLabel>
    Control* Form2Control(const char* name) const
    {
        return form2->clientArea()->findChild<Control*>(name, Qt::FindDirectChildrenOnly);
    }
    OkButton* BitBtn1() const { return Form2Control<OkButton>("BitBtn1"); }
    QString Display() const
    {
        return form1->clientArea()->findChild<QLabel*>("Label1", Qt::FindDirectChildrenOnly)->text();
    }

    void ShowInfo()
    {
        QVERIFY(ChooseWindowMenuItem(*form1, "&Info ..."));
        QVERIFY(QTest::qWaitForWindowExposed(form2));
    }

    // A key and a click on "1" as the window system delivers them, so that a modal dialog
    // can hold them back.
    void TypeAndClickOnTheCalculator()
    {
        QTest::keyClick(form1->windowHandle(), '7');
        auto* one = form1->findChild<KeyButton*>("SpeedButton1");
        QTest::mouseClick(form1->windowHandle(), Qt::LeftButton, {}, one->mapTo(form1.get(), one->rect().center()));
    }

private slots:
    void initTestCase() { QApplication::setWindowIcon(ApplicationIcon()); }

    void init()
    {
        form1 = std::make_unique<TForm1>();
        form2 = new TForm2(form1.get());
        form1->SetInfoDialog(form2);
        form1->show();
        QVERIFY(QTest::qWaitForWindowExposed(form1.get()));
    }

    void cleanup() { form1.reset(); }

    void layout()
    {
        namespace Layout = Face::Form2;
        QCOMPARE(form2->clientArea()->size(), QSize(Layout::Window.Client.Width, Layout::Window.Client.Height));
        QCOMPARE(form2->windowTitle(), FaceText(Layout::Window.Caption));
        form2->show();
        QVERIFY(QTest::qWaitForWindowExposed(form2));
        for (const Face::Control& control : Layout::Controls) {
            CheckPlacement(form2->clientArea(), control);
            if (QTest::currentTestFailed())
                return;
        }
        QCOMPARE(Form2Control<PictureBox>("Image1")->picture().size(), QSize(249, 65));
        QCOMPARE(Form2Control("Label2")->text(), QStringLiteral("Version ") + QString::fromLatin1(Face::ProgramVersion));
        QVERIFY(BitBtn1()->isDefault());
    }

    // A dialog of the calculator: no task-bar entry of its own, in front of it, and the
    // calculator waits while it is open.
    void modalForTheCalculatorWhileOpen()
    {
        LayerRequests layer;
        ShowInfo();
        QCOMPARE(form2->windowHandle()->transientParent(), form1->windowHandle());
        QCOMPARE(form2->windowHandle()->type(), Qt::Dialog);
        QCOMPARE(QGuiApplication::modalWindow(), form2->windowHandle());
        WAIT_COMPARE(QApplication::focusWidget(), BitBtn1());
        // The calculator stays on top no more, so the dialog lies in front.
        WAIT_COMPARE(layer.heard(form1->windowHandle()), QList{LayerRequests::NotOnTop});
        TypeAndClickOnTheCalculator();
        QCOMPARE(Display(), QStringLiteral("0"));

        QTest::mouseClick(BitBtn1(), Qt::LeftButton);
        QVERIFY(!form2->isVisible());
        WAIT_COMPARE(layer.heard(form1->windowHandle()), (QList{LayerRequests::NotOnTop, LayerRequests::OnTop}));
        TypeAndClickOnTheCalculator();
        QCOMPARE(Display(), QStringLiteral("71"));
    }

    void closesByOkEnterSpaceAndAltF4_data()
    {
        QTest::addColumn<int>("how");
        QTest::newRow("OK button") << 0;
        QTest::newRow("Enter") << 1;
        QTest::newRow("Space on the focused OK") << 2;
        QTest::newRow("Alt+F4") << 3;
    }

    void closesByOkEnterSpaceAndAltF4()
    {
        QFETCH(int, how);
        ShowInfo();
        WAIT_COMPARE(QApplication::focusWidget(), BitBtn1());
        switch (how) {
        case 0: QTest::mouseClick(BitBtn1(), Qt::LeftButton); break;
        case 1: QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); break;
        case 2: QTest::keyClick(BitBtn1(), Qt::Key_Space); break;
        case 3: QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4, Qt::AltModifier); break;
        }
        QVERIFY(!form2->isVisible());
        QVERIFY(form1->isVisible());
        QCOMPARE(QGuiApplication::modalWindow(), nullptr);
    }

    void escapeDoesNothing()
    {
        ShowInfo();
        WAIT_COMPARE(QApplication::focusWidget(), BitBtn1());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(form2->isVisible());
    }

    // Minimized, the dialog takes the calculator to the task bar with it; whatever brings the
    // calculator back brings the dialog back in front of it, normal, and the calculator still
    // waits for it.
    void minimizedTogetherWithTheCalculator()
    {
        ShowInfo();
        form2->windowMenu()->minimizeAction()->trigger();
        QVERIFY(form2->isMinimized());
        QVERIFY(form1->isMinimized());

        form1->Anzeigen1Click(); // as the tray icon or a task bar does
        QVERIFY(!form1->isMinimized());
        QVERIFY(form2->isVisible());
        QVERIFY(!form2->isMinimized());
        TypeAndClickOnTheCalculator();
        QCOMPARE(Display(), QStringLiteral("0"));

        form2->close();
        TypeAndClickOnTheCalculator();
        QCOMPARE(Display(), QStringLiteral("71"));
    }

    // Window managers, task bars and screen readers hold on to the calculator's X window: it
    // keeps it through the Info dialog, a minimize and a trip to the tray (hidden and shown).
    void calculatorKeepsItsXWindow()
    {
        const WId window = form1->winId();
        for (int round = 0; round < 2; ++round) {
            ShowInfo();
            form2->close();
            form1->showMinimized();
            form1->showNormal();
            form1->hide();
            form1->show();
            QVERIFY(QTest::qWaitForWindowExposed(form1.get()));
            QCOMPARE(form1->winId(), window);
            QVERIFY(form1->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
        }
    }

    // Left minimized, it comes back normal from "&Info ...".
    void infoFromTheMenuShowsItNormal()
    {
        ShowInfo();
        form2->showMinimized();
        ShowInfo();
        QVERIFY(form2->isVisible());
        QVERIFY(!form2->isMinimized());
        QCOMPARE(QGuiApplication::modalWindow(), form2->windowHandle());
    }

    void keepsItsPlaceBetweenShowings()
    {
        ShowInfo();
        const QPoint centred = form2->screen()->availableGeometry().center() - form2->rect().center();
        QCOMPARE(form2->pos(), centred);
        form2->move(form2->pos() + QPoint(30, 20));
        form2->close();
        ShowInfo();
        QCOMPARE(form2->pos(), centred + QPoint(30, 20));
    }

    void screenshot()
    {
        ShowInfo();
        QTest::qWait(100);
        const QPixmap shot = form2->screen()->grabWindow(0, form2->x(), form2->y(), form2->width(), form2->height());
        QVERIFY(shot.save(QDir(QStringLiteral(SCREENSHOT_DIR)).filePath(
            QStringLiteral("screenshot-form2-scale%1.png").arg(form2->devicePixelRatio()))));
    }
};

QTEST_MAIN(Form2Test)
#include "Form2Test.moc"
