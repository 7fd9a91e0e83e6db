#include "FontsTest.h"

#include "platform/drawing/Fonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QTest>

namespace {

// Everything the display shows, each character alone and in runs.
const QString displayCharacters = QStringLiteral("0123456789,.-+E ");

void verifyGrid(const QFont& font)
{
    const QFontMetrics metrics(font);
    QCOMPARE(metrics.horizontalAdvance(QStringLiteral("          0")), 88);
    for (const QChar c : displayCharacters) {
        QCOMPARE(metrics.horizontalAdvance(c), fixedsysAdvance);
        QCOMPARE(metrics.horizontalAdvance(QString(16, c)), 16 * fixedsysAdvance);
    }
    QCOMPARE(metrics.horizontalAdvance(QStringLiteral("-1.234567890E+12")), 16 * fixedsysAdvance);
}

} // namespace

void TestFonts::displayFontKeepsGrid_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("bold");

    QTest::newRow("as the display asks") << -12 << false;
    QTest::newRow("bold") << -12 << true;
    QTest::newRow("other height") << -16 << false;
    QTest::newRow("cell height") << 15 << false;
}

void TestFonts::displayFontKeepsGrid()
{
    QFETCH(int, height);
    QFETCH(bool, bold);

    const QFont font = platformFont("Fixedsys", height, bold);
    QVERIFY(QFontInfo(font).fixedPitch());
    verifyGrid(font);
}

void TestFonts::advanceFitsAnyMonospace_data()
{
    // The fallbacks when the preferred display font is missing; they hit
    // 8 px only at a different size or with letter spacing.
    QTest::addColumn<QFont>("font");

    QTest::newRow("Liberation Mono") << QFont("Liberation Mono");
    QTest::newRow("desktop fixed font") << QFontDatabase::systemFont(QFontDatabase::FixedFont);
    QFont unhinted("DejaVu Sans Mono");
    unhinted.setPixelSize(7);
    unhinted.setHintingPreference(QFont::PreferNoHinting);
    QTest::newRow("wrong size") << unhinted;
}

void TestFonts::advanceFitsAnyMonospace()
{
    QFETCH(QFont, font);

    verifyGrid(withCharAdvance(font, fixedsysAdvance));
}

void TestFonts::sansHeights_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("pixelSize");

    // Negative: character height; positive: whole cell, so a smaller em.
    QTest::newRow("8 pt") << -11 << 11;
    QTest::newRow("10 pt") << -13 << 13;
    QTest::newRow("cell 13") << 13 << 12;
}

void TestFonts::sansHeights()
{
    QFETCH(int, height);
    QFETCH(int, pixelSize);

    const QFont font = platformFont("MS Sans Serif", height);
    QCOMPARE(QFontInfo(font).pixelSize(), pixelSize);
}

void TestFonts::sansIsNarrow()
{
    // The forms' captions were laid out for glyphs as narrow as Liberation Sans's;
    // the desktop's usual sans-serif (DejaVu Sans) is a sixth wider.
    const QFont font = platformFont("MS Sans Serif", -11);
    const QString family = QFontInfo(font).family();
    QVERIFY2(family == "Liberation Sans" || family == "Arimo", qPrintable(family));
    QCOMPARE(QFontMetrics(font).horizontalAdvance(QStringLiteral("0123456789")), 60);
}
