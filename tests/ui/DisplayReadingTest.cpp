// The calculator's display as a screen reader hears it: each key that changes it sends one text
// event, and that event carries what the display shows after the key. Run with accessibility
// switched on (tests/private-session --accessibility): Qt sends accessibility events only while
// the desktop asks for them.
#include "ApplicationIcon.h"
#include "Unit1.h"
#include "tests/QtWait.h"

#include <QAccessible>
#include <QLabel>
#include <QtTest>

namespace {

QStringList Heard; // the texts of the display's text events, in their order

void Hear(QAccessibleEvent* event)
{
    if (event->type() == QAccessible::TextUpdated && event->object() &&
        event->object()->objectName() == QLatin1String("Label1"))
        Heard.append(static_cast<QAccessibleTextUpdateEvent*>(event)->textInserted());
}

} // namespace

class DisplayReadingTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TForm1> form;
    QAccessible::UpdateHandler bridge = nullptr; // Qt's own, which tells the accessibility bus

    QString Display() const { return form->findChild<QLabel*>("Label1")->text(); }

private slots:
    void initTestCase()
    {
        QApplication::setWindowIcon(ApplicationIcon());
        WAIT_VERIFY(QAccessible::isActive()); // once Qt has found the accessibility bus
        bridge = QAccessible::installUpdateHandler(Hear);
    }

    void cleanupTestCase() { QAccessible::installUpdateHandler(bridge); }

    void init()
    {
        form = std::make_unique<TForm1>();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        Heard.clear();
    }

    void cleanup() { form.reset(); }

    void eachEventCarriesTheDisplayAfterItsKey_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::newRow("a sum") << "12+3=";
        QTest::newRow("an error and a clear") << "1/0=c";
        QTest::newRow("the entry edited") << "12\b\b.5";
        QTest::newRow("a result repeated") << "2*=*=";
    }

    void eachEventCarriesTheDisplayAfterItsKey()
    {
        QFETCH(QString, keys);
        QStringList expected;
        QString before = Display();
        for (const QChar key : keys) {
            if (key == QLatin1Char('\b'))
                QTest::keyClick(form.get(), Qt::Key_Backspace);
            else
                QTest::keyClicks(form.get(), key);
            if (Display() != before)
                expected.append(Display());
            before = Display();
            QVERIFY2(Heard == expected,
                     qPrintable(QStringLiteral("after '%1' of '%2' the display shows '%3'; its text events told [%4], "
                                               "expected [%5]")
                                    .arg(key == QLatin1Char('\b') ? QStringLiteral("Backspace") : QString(key),
                                         QString(keys).replace(QLatin1Char('\b'), QStringLiteral("<Backspace>")),
                                         Display(), Heard.join(QStringLiteral(", ")),
                                         expected.join(QStringLiteral(", ")))));
        }
    }
};

QTEST_MAIN(DisplayReadingTest)
#include "DisplayReadingTest.moc"
