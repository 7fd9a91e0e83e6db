#include "Fonts.h"

#include <QFontMetricsF>
#include <QStringList>

#include <cmath>

namespace {

// The display's family: one size, a fixed grid of character cells.
constexpr QLatin1String fixedsysFamily("Fixedsys");
// The forms' captions were laid out for glyphs about as narrow as Liberation Sans's.
constexpr QLatin1String sansSerifFamily("MS Sans Serif");

// Qt takes the first installed family of the list and, when none is, asks fontconfig for the
// desktop's font of the style hint; looking the families up here first would cost a fontconfig
// substitution for each at start-up.
QFont fontOf(const QStringList& families, QFont::StyleHint styleHint)
{
    QFont font;
    font.setFamilies(families);
    font.setStyleHint(styleHint);
    return font;
}

QFont sansSerifFont()
{
    return fontOf({QStringLiteral("Liberation Sans"), QStringLiteral("Arimo")}, QFont::SansSerif);
}

// DejaVu Sans Mono reads better than Liberation Mono on the small display.
QFont fixedsysFont()
{
    return fontOf({QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Liberation Mono")}, QFont::Monospace);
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

    // Each size tried costs a font engine at start-up. Most monospace fonts advance 0.6 em, so
    // the first guess usually fits; otherwise advances grow in proportion to the size, and the
    // sizes around the estimate from the guess are tried.
    const auto advanceAt = [&font](int size) {
        font.setPixelSize(size);
        return QFontMetricsF(font).horizontalAdvance(QLatin1Char('0'));
    };
    const int guess = qMax(1, qRound(advance / 0.6));
    const qreal guessAdvance = advanceAt(guess);
    if (guessAdvance == advance)
        return font;
    const int estimate = guessAdvance > 0 ? qMax(1, qRound(guess * advance / guessAdvance)) : advance;

    int bestSize = guess;
    qreal bestError = std::abs(guessAdvance - advance);
    for (int size : {estimate, estimate - 1, estimate + 1}) {
        if (size == guess || size < 1)
            continue;
        const qreal error = std::abs(advanceAt(size) - advance);
        if (error < bestError) {
            bestSize = size;
            bestError = error;
        }
        if (error == 0)
            break;
    }
    const qreal natural = advanceAt(bestSize);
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
