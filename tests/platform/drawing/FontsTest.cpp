#include "FontsTest.h"

#include "platform/drawing/Fonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QTest>

Q_DECLARE_METATYPE(FontRole)

namespace {

// Everything the display shows, each character alone and in runs.
const QString displayCharacters = QStringLiteral("0123456789,.-+E ");

void verifyGrid(const QFont& font)
{
    const QFontMetrics metrics(font);
    QCOMPARE(metrics.horizontalAdvance(QStringLiteral("          0")), 88);
    for (const QChar c : displayCharacters) {
        QCOMPARE(metrics.horizontalAdvance(c), displayCharAdvance);
        QCOMPARE(metrics.horizontalAdvance(QString(16, c)), 16 * displayCharAdvance);
    }
    QCOMPARE(metrics.horizontalAdvance(QStringLiteral("-1.234567890E+12")), 16 * displayCharAdvance);
}

} // namespace

void TestFonts::displayFontKeepsGrid()
{
    const QFont font = fontFor(FontRole::Display);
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
    // Bold glyphs and a larger size asked for still land on the grid.
    QFont bold("DejaVu Sans Mono");
    bold.setBold(true);
    QTest::newRow("bold") << bold;
    QFont large("DejaVu Sans Mono");
    large.setPixelSize(16);
    QTest::newRow("other height") << large;
}

void TestFonts::advanceFitsAnyMonospace()
{
    QFETCH(QFont, font);

    verifyGrid(withCharAdvance(font, displayCharAdvance));
}

void TestFonts::sansRoles_data()
{
    QTest::addColumn<FontRole>("role");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("underline");

    // What the forms were laid out for: 8 pt, 9 pt and 10 pt at 96 dpi.
    QTest::newRow("face") << FontRole::Face << 11 << false << false;
    QTest::newRow("face, bold") << FontRole::FaceBold << 11 << true << false;
    QTest::newRow("heading") << FontRole::Heading << 13 << true << false;
    QTest::newRow("link") << FontRole::Link << 13 << true << true;
    QTest::newRow("title bar") << FontRole::TitleBar << 12 << false << false;
}

// The font matched on the system, not only the one asked for: a family without that size or
// style would give another.
void TestFonts::sansRoles()
{
    QFETCH(FontRole, role);
    QFETCH(int, pixelSize);
    QFETCH(bool, bold);
    QFETCH(bool, underline);

    const QFontInfo info(fontFor(role));
    QVERIFY2(info.family() == "Liberation Sans" || info.family() == "Arimo", qPrintable(info.family()));
    QCOMPARE(info.pixelSize(), pixelSize);
    QCOMPARE(info.bold(), bold);
    QCOMPARE(info.underline(), underline);
}

void TestFonts::sansIsNarrow()
{
    // The forms' captions were laid out for glyphs as narrow as Liberation Sans's;
    // the desktop's usual sans-serif (DejaVu Sans) is a sixth wider.
    QCOMPARE(QFontMetrics(fontFor(FontRole::Face)).horizontalAdvance(QStringLiteral("0123456789")), 60);
}
