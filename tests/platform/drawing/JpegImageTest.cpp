/*
 * Checks decodeJpeg() and loadJpeg() on pictures kept in the Qt resources. Good pictures must give
 * the right size, RGB32 format, colours and opaque alpha; broken ones must give a null image and
 * print nothing. The broken inputs are mostly cut from a good picture, and StderrCapture holds
 * standard error while they are decoded.
 */
#include "JpegImageTest.h"

#include "platform/drawing/JpegImage.h"

#include <QFile>
#include <QTemporaryFile>
#include <QTest>

#include <unistd.h>

// The pictures were made with cjpeg -quality 95 -baseline:
//   quadrants.jpg  37x29, 4:2:0, solid quadrants split at x=16, y=16:
//                  red | blue over green | white. Odd sizes and four
//                  distinct colours catch row-stride, flip and channel faults.
//   grey-13x7.jpg  13x7 greyscale, all 0x80.

namespace {

QByteArray pictureBytes(const QString& name)
{
    QFile file(":/pictures/" + name);
    // Ending the run here keeps a missing resource from passing as an empty array, which
    // rejectsBrokenPicture() would count as properly rejected.
    if (!file.open(QIODevice::ReadOnly))
        qFatal("test picture %s missing", qPrintable(name));
    return file.readAll();
}

bool near(QRgb actual, QColor expected)
{
    // JPEG is lossy, so each channel may be off by this much: for the green of 160, values from
    // 136 to 184 pass.
    constexpr int tolerance = 24;
    return std::abs(qRed(actual) - expected.red()) <= tolerance
        && std::abs(qGreen(actual) - expected.green()) <= tolerance
        && std::abs(qBlue(actual) - expected.blue()) <= tolerance;
}

// Captures what is written to file descriptor 2 while it lives.
class StderrCapture {
public:
    StderrCapture()
    {
        file_.open();
        // The old target must be duplicated before dup2() replaces descriptor 2, or there would be
        // nothing to go back to.
        saved_ = dup(STDERR_FILENO);
        dup2(file_.handle(), STDERR_FILENO);
    }
    ~StderrCapture() { restore(); }
    // Puts standard error back and returns what was caught. Setting saved_ to -1 lets the
    // destructor call this again without touching the descriptors a second time.
    QByteArray restore()
    {
        if (saved_ >= 0) {
            dup2(saved_, STDERR_FILENO);
            close(saved_);
            saved_ = -1;
        }
        // Writing through descriptor 2 moved the file offset they share, so reading has to start
        // over from the beginning.
        file_.seek(0);
        return file_.readAll();
    }

private:
    QTemporaryFile file_;
    int saved_ = -1;
};

} // namespace

void TestJpegImage::decodesPicture_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QColor>("colour");

    const QSize quadrants(37, 29);
    QTest::newRow("top left red") << "quadrants.jpg" << quadrants << QPoint(8, 8) << QColor(255, 0, 0);
    QTest::newRow("top right blue") << "quadrants.jpg" << quadrants << QPoint(28, 8) << QColor(0, 0, 255);
    QTest::newRow("bottom left green") << "quadrants.jpg" << quadrants << QPoint(8, 24) << QColor(0, 160, 0);
    // The last pixel of a 37x29 picture, in the partly filled blocks at the right and bottom
    // edges.
    QTest::newRow("bottom right white") << "quadrants.jpg" << quadrants << QPoint(36, 28) << QColor(255, 255, 255);
    QTest::newRow("grey") << "grey-13x7.jpg" << QSize(13, 7) << QPoint(12, 6) << QColor(0x80, 0x80, 0x80);
}

void TestJpegImage::decodesPicture()
{
    QFETCH(QString, name);
    QFETCH(QSize, size);
    QFETCH(QPoint, at);
    QFETCH(QColor, colour);

    const QImage image = decodeJpeg(pictureBytes(name));
    QCOMPARE(image.size(), size);
    QCOMPARE(image.format(), QImage::Format_RGB32);
    const QRgb pixel = image.pixel(at);
    QVERIFY2(near(pixel, colour), qPrintable(QString("pixel is #%1").arg(pixel & 0xFFFFFF, 6, 16, QChar('0'))));
    // Painting takes RGB32 as opaque: the stored alpha byte must say so, not just pixel().
    QCOMPARE(qAlpha(reinterpret_cast<const QRgb*>(image.constScanLine(at.y()))[at.x()]), 255);
}

void TestJpegImage::loadsFromFileOrResource()
{
    QCOMPARE(loadJpeg(":/pictures/quadrants.jpg").size(), QSize(37, 29));
    QVERIFY(loadJpeg(":/pictures/missing.jpg").isNull());
}

void TestJpegImage::rejectsBrokenPicture_data()
{
    QTest::addColumn<QByteArray>("bytes");

    const QByteArray good = pictureBytes("quadrants.jpg");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("text") << QByteArray("this is no picture at all, just words");
    QTest::newRow("start marker only") << good.left(2);
    // FF DA is the start-of-scan marker: everything before it is kept, so no picture data follow
    // the headers.
    QTest::newRow("headers only") << good.left(good.indexOf("\xFF\xDA"));
    QTest::newRow("cut in the middle") << good.left(good.size() / 2);
    // Only the last two bytes go; the picture must be refused even though its data are all there.
    QTest::newRow("end marker missing") << good.left(good.size() - 2);
    QTest::newRow("zeros") << QByteArray(4096, '\0');
}

void TestJpegImage::rejectsBrokenPicture()
{
    QFETCH(QByteArray, bytes);

    StderrCapture capture;
    const QImage image = decodeJpeg(bytes);
    const QByteArray printed = capture.restore();
    QVERIFY(image.isNull());
    QVERIFY2(printed.isEmpty(), printed.constData());
}
