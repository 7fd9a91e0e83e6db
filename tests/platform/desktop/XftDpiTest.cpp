// The Xft.dpi entry as desktops write it into the X resources, and what is not one.

#include "platform/desktop/XftDpi.h"

#include <QTest>

class XftDpiTest : public QObject {
    Q_OBJECT
private slots:
    void readsTheEntry_data()
    {
        QTest::addColumn<QByteArray>("resources");
        QTest::addColumn<int>("dpi"); // 0: none

        QTest::newRow("xrdb's tab") << QByteArray("Xft.antialias:\t1\nXft.dpi:\t144\nXft.hinting:\t1\n") << 144;
        QTest::newRow("blanks, no final newline") << QByteArray("Xft.dpi:  120") << 120;
        QTest::newRow("a fraction, rounded") << QByteArray("Xft.dpi:\t143.6\n") << 144;
        QTest::newRow("the last entry counts") << QByteArray("Xft.dpi:\t96\nXft.dpi:\t192\n") << 192;
        QTest::newRow("none") << QByteArray("Xft.antialias:\t1\n") << 0;
        QTest::newRow("empty") << QByteArray() << 0;
        QTest::newRow("another program's dpi") << QByteArray("XTerm*Xft.dpi:\t200\n") << 0;
        QTest::newRow("not a number") << QByteArray("Xft.dpi:\thigh\n") << 0;
        QTest::newRow("zero") << QByteArray("Xft.dpi:\t0\n") << 0;
        QTest::newRow("negative") << QByteArray("Xft.dpi:\t-96\n") << 0;
        QTest::newRow("a bad entry after a good one") << QByteArray("Xft.dpi:\t144\nXft.dpi:\tx\n") << 144;
    }
    void readsTheEntry()
    {
        QFETCH(QByteArray, resources);
        QFETCH(int, dpi);
        const std::optional<int> read = xftDpiIn(resources);
        QCOMPARE(read.value_or(0), dpi);
    }
};

QTEST_APPLESS_MAIN(XftDpiTest)
#include "XftDpiTest.moc"
