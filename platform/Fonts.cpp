#include "Fonts.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QStringList>

#include <cmath>

namespace {

// The display's family: one size, a fixed grid of character cells.
constexpr QLatin1String fixedsysFamily("Fixedsys");
// The forms' captions were laid out for glyphs about as narrow as Liberation Sans's.
constexpr QLatin1String sansSerifFamily("MS Sans Serif");

QFont firstInstalled(const QStringList& families, QFont fallback)
{
    for (const QString& name : families) {
        if (QFontDatabase::hasFamily(name))
            return QFont(name);
    }
    return fallback;
}

QFont sansSerifFont()
{
    QFont generic(QStringLiteral("Sans Serif"));
    generic.setStyleHint(QFont::SansSerif);
    return firstInstalled({QStringLiteral("Liberation Sans"), QStringLiteral("Arimo")}, generic);
}

// DejaVu Sans Mono reads better than Liberation Mono on the small display.
QFont fixedsysFont()
{
    return firstInstalled({QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Liberation Mono")},
                          QFontDatabase::systemFont(QFontDatabase::FixedFont));
}

// A positive height is the whole cell (ascent + descent); find the
// em size that fills it.
int pixelSizeForCell(QFont font, int cellHeight)
{
    constexpr int probeSize = 100;
    font.setPixelSize(probeSize);
    const QFontMetricsF metrics(font);
    const qreal cell = metrics.ascent() + metrics.descent();
    if (cell <= 0)
        return cellHeight;
    return qMax(1, qRound(cellHeight * probeSize / cell));
}

constexpr int defaultPixelSize = 11; // 8 pt at 96 dpi, the forms' usual size

} // namespace

QFont withCharAdvance(QFont font, int advance)
{
    // Full hinting rounds advances to whole pixels and keeps strokes crisp.
    font.setHintingPreference(QFont::PreferFullHinting);
    font.setStyleStrategy(QFont::PreferAntialias);
    font.setFixedPitch(true);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0);

    // Advances grow in proportion to the size: one probe finds the neighbourhood, and only the
    // sizes around the estimate are built (each size costs a font engine at start-up).
    const int probeSize = 2 * qMax(1, advance);
    font.setPixelSize(probeSize);
    const qreal probeAdvance = QFontMetricsF(font).horizontalAdvance(QLatin1Char('0'));
    const int estimate = probeAdvance > 0 ? qMax(1, qRound(probeSize * advance / probeAdvance)) : advance;

    int bestSize = 0;
    qreal bestError = 0;
    for (int size : {estimate, estimate - 1, estimate + 1}) {
        if (size < 1)
            continue;
        font.setPixelSize(size);
        const qreal error = std::abs(QFontMetricsF(font).horizontalAdvance(QLatin1Char('0')) - advance);
        if (bestSize == 0 || error < bestError) {
            bestSize = size;
            bestError = error;
        }
        if (error == 0)
            break;
    }
    font.setPixelSize(bestSize);
    const qreal natural = QFontMetricsF(font).horizontalAdvance(QLatin1Char('0'));
    if (natural != advance)
        font.setLetterSpacing(QFont::AbsoluteSpacing, advance - natural);
    return font;
}

QFont platformFont(const QString& family, int height, bool bold, bool underline)
{
    const bool fixedsys = family.compare(fixedsysFamily, Qt::CaseInsensitive) == 0;
    QFont font = fixedsys ? fixedsysFont()
        : family.compare(sansSerifFamily, Qt::CaseInsensitive) == 0 ? sansSerifFont()
        : QFont(family);
    font.setBold(bold);
    font.setUnderline(underline);

    // Fixedsys came in one size only: the cell grid matters, not the height.
    if (fixedsys)
        return withCharAdvance(font, fixedsysAdvance);

    font.setHintingPreference(QFont::PreferFullHinting);
    if (height < 0)
        font.setPixelSize(-height);
    else if (height > 0)
        font.setPixelSize(pixelSizeForCell(font, height));
    else
        font.setPixelSize(defaultPixelSize);
    return font;
}
