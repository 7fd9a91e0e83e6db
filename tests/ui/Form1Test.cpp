#include "ApplicationIcon.h"
#include "ControlPlacement.h"
#include "Unit1.h"
#include "platform/controls/KeyButton.h"
#include "platform/controls/LinkLabel.h"
#include "platform/controls/PictureBox.h"
#include "platform/drawing/Fonts.h"
#include "platform/drawing/JpegImage.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QScreen>
#include <QtTest>

class Form1Test : public QObject {
    Q_OBJECT

private:
    static constexpr int DisplayRightEdge = Face::Form1::DisplayRightEdge; // long texts grow to the left of it

    std::unique_ptr<TForm1> form;
    QList<QUrl> opened; // what the calculator asked the desktop to open

    QString Display() const { return form->findChild<QLabel*>("Label1")->text(); }
    // QRect::right() is left + width - 1, hence the + 1: a label 8 px wide at x=216 has right()
    // 223 and ends at 224.
    int DisplayRight() const { return form->findChild<QLabel*>("Label1")->geometry().right() + 1; }
    KeyButton* SpeedButton(int number) const
    {
        return form->findChild<KeyButton*>(QStringLiteral("SpeedButton%1").arg(number));
    }

    // Button captions separated by blanks, clicked with the mouse.
    void Click(const QString& captions)
    {
        // Skipping empty parts makes Click("") do nothing, which the table rows without buttons
        // rely on.
        for (const QString& caption : captions.split(' ', Qt::SkipEmptyParts)) {
            KeyButton* button = nullptr;
            for (KeyButton* b : form->findChildren<KeyButton*>())
                if (b->text() == caption)
                    button = b;
            // A failed check returns from Click() only: the calling test is marked as failed but
            // runs on.
            QVERIFY2(button, qPrintable(caption));
            QTest::mouseClick(button, Qt::LeftButton);
        }
    }

public slots:
    // Has to stay a slot taking a QUrl: QDesktopServices calls it by the name registered in
    // initTestCase().
    void open(const QUrl& url) { opened.append(url); }

private slots:
    void initTestCase()
    {
        QApplication::setWindowIcon(ApplicationIcon());
        // From here on https addresses reach open() instead of starting a browser, for all tests
        // in this class.
        QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "open");
    }

    // Waits for the expose because the texts are measured then, and for activation because keys
    // sent through the window go to the control with the focus.
    void init()
    {
        opened.clear();
        form = std::make_unique<TForm1>();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }

    void cleanup() { form.reset(); }

    void startsWithZeroAndNoIndicator()
    {
        QCOMPARE(Display(), QStringLiteral("0"));
        QCOMPARE(form->findChild<QLabel*>("Label4")->text(), QString());
        QCOMPARE(DisplayRight(), DisplayRightEdge);
    }

    void controlsSitWhereTheLayoutPutsThem()
    {
        namespace Layout = Face::Form1;
        const QWidget* client = form->clientArea();
        QCOMPARE(client->size(), QSize(Layout::Window.Client.Width, Layout::Window.Client.Height));
        QCOMPARE(form->findChild<PictureBox*>("Image1")->picture().size(), client->size());
        for (const Face::Control& control : Layout::Controls) {
            CheckPlacement(client, control, control.Name == Layout::Label1.Name ? Placement::Display : Placement::AsDesigned);
            if (QTest::currentTestFailed())
                return;
        }
        QCOMPARE(form->findChild<LinkLabel*>("Label2")->cursor().shape(), Qt::PointingHandCursor);

        // Button number, caption, column, row.
        const struct { int number; const char* caption; int column, row; } keypad[] = {
            {23, "M+", 0, 0}, {19, "MR", 1, 0}, {15, "MC", 2, 0}, {11, "Pi", 3, 0}, {10, "C", 4, 0},
            {24, "7", 0, 1}, {20, "8", 1, 1}, {16, "9", 2, 1}, {12, "/", 3, 1}, {9, "Sqrt", 4, 1},
            {25, "4", 0, 2}, {21, "5", 1, 2}, {17, "6", 2, 2}, {13, "*", 3, 2}, {8, "%", 4, 2},
            {1, "1", 0, 3}, {22, "2", 1, 3}, {18, "3", 2, 3}, {14, "-", 3, 3}, {7, "1/x", 4, 3},
            {2, "0", 0, 4}, {3, "+/-", 1, 4}, {4, ",", 2, 4}, {5, "+", 3, 4}, {6, "=", 4, 4},
        };
        for (const auto& k : keypad) {
            KeyButton* button = SpeedButton(k.number);
            QVERIFY(button);
            QCOMPARE(button->text(), QString::fromUtf8(k.caption));
            QCOMPARE(button->geometry(), FaceRect(Layout::Keys.Place(k.row * Layout::Keys.Columns + k.column)));
            QVERIFY(client->rect().contains(button->geometry()));
            QVERIFY2(button->fontMetrics().horizontalAdvance(button->text()) < button->width() - 4,
                     qPrintable(button->text() + " does not fit its key"));
            QCOMPARE(button->font(), fontFor(Layout::Keys.Font));
            QCOMPARE(button->focusPolicy(), Qt::NoFocus);
            QVERIFY(!button->accessibleName().isEmpty());
        }
        QCOMPARE(SpeedButton(9)->accessibleName(), QStringLiteral("Quadratwurzel"));
    }

    // The texts are measured at the first expose: what was typed before is laid out then.
    void textsTypedBeforeTheFirstShowAreLaidOut()
    {
        TForm1 early;
        // The keys go straight to the handler, as a window not yet shown gets none from the window
        // system. After 'm' stores the 5, the next digit starts a new entry, so the display ends
        // as "12" and not "512".
        early.FormKeyPress('5');
        early.FormKeyPress('m');
        early.FormKeyPress('1');
        early.FormKeyPress('2');
        early.show();
        QVERIFY(QTest::qWaitForWindowExposed(&early));
        QCOMPARE(early.findChild<QLabel*>("Label1")->text(), QStringLiteral("12"));
        QCOMPARE(early.findChild<QLabel*>("Label1")->geometry().right() + 1, DisplayRightEdge);
        // Two characters at 8 px each.
        QCOMPARE(early.findChild<QLabel*>("Label1")->width(), 2 * 8);
        QCOMPARE(early.findChild<QLabel*>("Label4")->text(), QStringLiteral("M"));
        QCOMPARE(early.findChild<QLabel*>("Label4")->size(), early.findChild<QLabel*>("Label4")->sizeHint());
        QCOMPARE(early.findChild<LinkLabel*>("Label2")->size(), early.findChild<LinkLabel*>("Label2")->sizeHint());
    }

    void displayKeepsItsRightEdge()
    {
        QCOMPARE(form->findChild<QLabel*>("Label1")->width(), 8);
        Click("1 2 3 4 5 6 7 8 9 0 / 7 =");
        QCOMPARE(Display(), QStringLiteral("176366841.428571433"));
        // Nine digits, the point and nine more digits make 19 characters, or 152 px. With the
        // right edge fixed at 224, the label has grown leftwards to x = 72.
        QCOMPARE(form->findChild<QLabel*>("Label1")->width(), 19 * 8);
        QCOMPARE(DisplayRight(), DisplayRightEdge);
    }

    void keysAndButtonsReachTheCalculator_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("buttons");
        QTest::addColumn<QString>("display");
        QTest::newRow("typed sum") << "12+3=" << "" << "15";
        QTest::newRow("clicked sum") << "" << "1 2 + 3 =" << "15";
        QTest::newRow("Enter evaluates") << "7*6\r" << "" << "42";
        QTest::newRow("keyboard point") << ".5" << "" << "0.5";
        QTest::newRow("comma button") << "" << ", 5" << "0.5";
        // The ignored comma leaves 1 and 5 to join into one entry.
        QTest::newRow("comma key does nothing") << "1,5" << "" << "15";
        // Root, then reciprocal: 9 becomes 3, then 0.33333333.
        QTest::newRow("letters, upper case") << "9QX" << "" << "0.33333333";
        // '_' is the key that changes the sign, here of the root of 2.
        QTest::newRow("letters, lower case") << "2q_" << "" << "-1.41421356";
        QTest::newRow("pi key") << "p" << "" << "3.1415926535";
        // Percent takes 10 % of the pending 200 and shows that share, 20, not the sum 220.
        QTest::newRow("percent") << "200+10%" << "" << "20";
        QTest::newRow("clear key") << "12c" << "" << "0";
        // The 5 goes to memory, 'C' clears the display but not the memory, and 'r' brings the 5
        // back.
        QTest::newRow("memory recall key") << "5mCr" << "" << "5";
        QTest::newRow("division by zero") << "1/0=" << "" << "Error";
        QTest::newRow("buttons and keys mixed") << "4" << "Sqrt 1/x" << "0.5";
    }

    void keysAndButtonsReachTheCalculator()
    {
        QFETCH(QString, keys);
        QFETCH(QString, buttons);
        QFETCH(QString, display);
        // Keys go before buttons; the mixed row needs this order: 4 is typed, then Sqrt gives 2
        // and 1/x gives 0.5.
        QTest::keyClicks(form.get(), keys);
        Click(buttons);
        QCOMPARE(Display(), display);
    }

    // What the window system sends for a double click: a click, then a press that is also a
    // double click, then the release.
    void doubleClickTypesTwice()
    {
        KeyButton* one = SpeedButton(1);
        const QPoint centre = one->rect().center();
        QTest::mouseClick(one, Qt::LeftButton, {}, centre);
        QTest::mousePress(one, Qt::LeftButton, {}, centre);
        QMouseEvent doubleClick(QEvent::MouseButtonDblClick, centre, one->mapToGlobal(centre), Qt::LeftButton,
                                Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(one, &doubleClick);
        QTest::mouseRelease(one, Qt::LeftButton, {}, centre);
        // Exactly two digits: the first click types one, and press, double click and release
        // together type one more. "111" would mean that the press and the double-click event both
        // counted.
        QCOMPARE(Display(), QStringLiteral("11"));
    }

    void memoryIndicatorFollowsMPlusAndMC()
    {
        // Adding the initial 0 leaves the memory at zero, so no indicator appears: it follows the
        // stored value, not the use of M+.
        Click("M+");
        QCOMPARE(form->findChild<QLabel*>("Label4")->text(), QString());
        Click("5 M+");
        QCOMPARE(form->findChild<QLabel*>("Label4")->text(), QStringLiteral("M"));
        Click("MC");
        QCOMPARE(form->findChild<QLabel*>("Label4")->text(), QString());
        QTest::keyClicks(form.get(), "7m");
        QCOMPARE(form->findChild<QLabel*>("Label4")->text(), QStringLiteral("M"));
        // Adds the negative of the amount just stored. The sum is zero, which turns the indicator
        // off without MC.
        Click("+/- M+");
        QCOMPARE(form->findChild<QLabel*>("Label4")->text(), QString());
    }

    void backspaceEditsTheEntry()
    {
        QTest::keyClicks(form.get(), "123");
        QTest::keyClick(form.get(), Qt::Key_Backspace);
        QCOMPARE(Display(), QStringLiteral("12"));
    }

    // Through the window, as the window system delivers them: to whichever control has the focus.
    void copyPutsTheDisplayOnTheClipboard()
    {
        QTest::keyClicks(form.get(), "12+3=");
        QTest::keyClick(form->windowHandle(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("15"));
        QCOMPARE(Display(), QStringLiteral("15"));

        // Goes on from the result on display: 15 / 0 gives the error text, which can be copied
        // like a number.
        QTest::keyClicks(form.get(), "/0=");
        QTest::keyClick(form->windowHandle(), Qt::Key_Insert, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Error"));
        QTest::keyClicks(form.get(), "c");
        QCOMPARE(Display(), QStringLiteral("0")); // the copy changed nothing else
    }

    void pasteTakesOnePlainNumber_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("after"); // keys typed after the paste
        QTest::addColumn<QString>("display");
        QTest::addColumn<int>("beeps");
        // The blank and the line break around the number are dropped and the comma is read as the
        // decimal point: 12.5 * 2 = 25.
        QTest::newRow("comma decimal, then an operator") << "" << " 12,5\n" << "*2=" << "25" << 0;
        // The pasted sign belongs to the number: 100 + -0.25 = 99.75.
        QTest::newRow("becomes the right operand") << "100+" << "-0.25" << "=" << "99.75" << 0;
        QTest::newRow("ends the error state") << "1/0=" << "7" << "" << "7" << 1;
        // A refused paste leaves the entry as it was and beeps once; the rows below expect the
        // same.
        QTest::newRow("letters refused") << "42" << "12a" << "" << "42" << 1;
        QTest::newRow("grouping refused") << "42" << "1.234,5" << "" << "42" << 1;
        QTest::newRow("exponent refused") << "42" << "1e5" << "" << "42" << 1;
        QTest::newRow("two numbers refused") << "42" << "12 34" << "" << "42" << 1;
        // Digits alone, so only the length can be the reason for refusing it.
        QTest::newRow("eleven characters refused") << "42" << "12345678901" << "" << "42" << 1;
    }

    void pasteTakesOnePlainNumber()
    {
        QFETCH(QString, before);
        QFETCH(QString, clipboard);
        QFETCH(QString, after);
        QFETCH(QString, display);
        QFETCH(int, beeps);
        int beeped = 0;
        // Set before the first keys are typed, so beeps caused by the keys in "before" count as
        // well as those from the paste.
        form->Calculator.OnBeep = [&] { ++beeped; };
        QTest::keyClicks(form.get(), before);
        QApplication::clipboard()->setText(clipboard);
        QTest::keyClick(form.get(), Qt::Key_V, Qt::ControlModifier);
        QTest::keyClicks(form.get(), after);
        QCOMPARE(Display(), display);
        QCOMPARE(beeped, beeps);
    }

    void shiftInsertPastesToo()
    {
        QApplication::clipboard()->setText(QStringLiteral("3"));
        QTest::keyClick(form.get(), Qt::Key_Insert, Qt::ShiftModifier);
        QCOMPARE(Display(), QStringLiteral("3"));
    }

    void keypadDecimalKeyTypesThePoint()
    {
        QTest::keyClicks(form.get(), "5");
        QTest::keyClick(form.get(), Qt::Key_Comma, Qt::KeypadModifier); // German layouts
        QTest::keyClicks(form.get(), "2,"); // the main keyboard's comma does nothing
        // The entry is "5.2" by now and already has its point, so this second one must change
        // nothing before the last 5 makes it "5.25".
        QTest::keyClick(form.get(), Qt::Key_Period, Qt::KeypadModifier);
        QTest::keyClicks(form.get(), "5");
        QCOMPARE(Display(), QStringLiteral("5.25"));
    }

    void corruptPictureLeavesTheWindowUsable()
    {
        QFile file(QStringLiteral(":/background.jpg"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The first 700 bytes only, so that decodeJpeg() gives a null image, as the check after
        // setPicture() confirms.
        const QByteArray truncated = file.readAll().left(700);
        form->findChild<PictureBox*>("Image1")->setPicture(decodeJpeg(truncated));
        QVERIFY(form->findChild<PictureBox*>("Image1")->picture().isNull());
        const QImage face = form->clientArea()->grab().toImage();
        // This corner is clear of the labels and buttons, which start at x = 40 and y = 80, so the
        // pixel shows what PictureBox paints without a picture: its palette's button colour.
        QCOMPARE(face.pixelColor(5, 5), form->findChild<PictureBox*>("Image1")->palette().button().color());
        QTest::keyClicks(form.get(), "2+2=");
        QCOMPARE(Display(), QStringLiteral("4"));
    }

    // Like a button: a press on the link opens it when released over it, not elsewhere.
    void webLinkOpensOnAClickReleasedOverIt_data()
    {
        QTest::addColumn<QPoint>("releasedAt"); // from the link's top-left corner
        QTest::addColumn<int>("opens");
        QTest::newRow("released over it") << QPoint(5, 5) << 1;
        QTest::newRow("released beside it") << QPoint(-30, 5) << 0;
        QTest::newRow("released below it") << QPoint(5, 40) << 0;
    }

    void webLinkOpensOnAClickReleasedOverIt()
    {
        QFETCH(QPoint, releasedAt);
        QFETCH(int, opens);
        QTest::mousePress(form->findChild<LinkLabel*>("Label2"), Qt::LeftButton, {}, QPoint(5, 5));
        // The release is sent to the link even when its position lies outside, so the link itself
        // has to compare the position with its own area.
        QTest::mouseRelease(form->findChild<LinkLabel*>("Label2"), Qt::LeftButton, {}, releasedAt);
        // Builds a list of "opens" equal addresses: one entry for a release over the link, an
        // empty list for 0. This checks the number of openings and the address together.
        QCOMPARE(opened, QList<QUrl>(opens, QUrl(QStringLiteral("https://www.valkaro.example"))));
    }

    // Two clicks on the link in quick succession are two clicks. Qt hands the second press over
    // as a double-click event (press, release, double click, release), which must arm the link
    // as a press does. QTest::mouseDClick sends the double-click event alone, so the events go
    // one by one.
    void webLinkOpensOnEachClickOfADoubleClick()
    {
        auto* link = form->findChild<LinkLabel*>("Label2");
        const QPoint at(5, 5);
        QTest::mousePress(link, Qt::LeftButton, {}, at);
        QTest::mouseRelease(link, Qt::LeftButton, {}, at);
        QMouseEvent second(QEvent::MouseButtonDblClick, at, link->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, {});
        QApplication::sendEvent(link, &second);
        QTest::mouseRelease(link, Qt::LeftButton, {}, at);
        QCOMPARE(opened, QList<QUrl>(2, QUrl(QStringLiteral("https://www.valkaro.example"))));
    }

    // The real window under the X server, saved for people to look at.
    void screenshot()
    {
        QTest::keyClicks(form.get(), "1234567890/7=");
        // Lets the event loop run so that the typed result is painted before the screen is read.
        QTest::qWait(100);
        // Window 0 stands for the whole screen, cut to the form's rectangle: the picture shows
        // what is really visible there, not a fresh rendering of the widget.
        const QPixmap shot = form->screen()->grabWindow(0, form->x(), form->y(), form->width(), form->height());
        // The scale in the name keeps runs at different device pixel ratios from overwriting each
        // other's picture.
        const QString name = QStringLiteral("screenshot-form1-scale%1.png").arg(form->devicePixelRatio());
        QVERIFY(shot.save(QDir(QStringLiteral(SCREENSHOT_DIR)).filePath(name)));
    }
};

// Supplies main() with a QApplication. The .moc include after it is needed because a class with
// Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(Form1Test)
#include "Form1Test.moc"
