#include "Fonts.h"

#include <QFontMetricsF>
#include <QStringList>

#include <cmath>

namespace {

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

// The forms' captions were laid out for glyphs about as narrow as Liberation Sans's; the
// desktop's usual sans serif (DejaVu Sans) is a sixth wider.
QFont sansSerifFont(int pixelSize, bool bold = false, bool underline = false)
{
    QFont font = fontOf({QStringLiteral("Liberation Sans"), QStringLiteral("Arimo")}, QFont::SansSerif);
    font.setBold(bold);
    font.setUnderline(underline);
    font.setHintingPreference(QFont::PreferFullHinting);
    font.setPixelSize(pixelSize);
    return font;
}

// DejaVu Sans Mono reads better than Liberation Mono on the small display. It has one size:
// the grid of its character cells matters, not a height.
QFont displayFont(int advance)
{
    QFont font = fontOf({QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Liberation Mono")}, QFont::Monospace);
    font.setBold(false);
    font.setUnderline(false);
    return withCharAdvance(font, advance);
}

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

QFont fontFor(FontRole role)
{
    const Face::FontSpec spec = Face::FontOf(role);
    if (spec.Family == Face::FontFamily::Monospace)
        return displayFont(spec.CharAdvance);
    return sansSerifFont(spec.PixelSize, spec.Bold, spec.Underline);
}
