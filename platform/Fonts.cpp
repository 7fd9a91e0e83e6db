#include "Fonts.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QStringList>

#include <cmath>
#include <optional>

namespace {

enum class TKind { Sans, Serif, Mono, Fixedsys };

struct TFamilyMap {
    const char* asked;
    TKind kind;
};

// The few families the program's forms name. Anything else is used as is
// when installed and otherwise treated as sans-serif.
constexpr TFamilyMap FamilyMap[] = {
    {"MS Sans Serif", TKind::Sans},
    {"Arial", TKind::Sans},
    {"Times New Roman", TKind::Serif},
    {"Courier New", TKind::Mono},
    {"Fixedsys", TKind::Fixedsys},
};

QStringList Preferred(TKind kind)
{
    switch (kind) {
    case TKind::Sans: return {"Liberation Sans", "Arimo"};
    case TKind::Serif: return {"Liberation Serif", "Tinos"};
    case TKind::Mono: return {"Liberation Mono", "Cousine"};
    // DejaVu Sans Mono reads better than Liberation Mono on the small display.
    case TKind::Fixedsys: return {"DejaVu Sans Mono", "Liberation Mono"};
    }
    return {};
}

std::optional<TKind> KnownKind(const QString& family)
{
    for (const TFamilyMap& entry : FamilyMap) {
        if (family.compare(QLatin1String(entry.asked), Qt::CaseInsensitive) == 0)
            return entry.kind;
    }
    return std::nullopt;
}

QFont GenericFont(TKind kind)
{
    QFont font;
    switch (kind) {
    case TKind::Mono:
    case TKind::Fixedsys: return QFontDatabase::systemFont(QFontDatabase::FixedFont);
    case TKind::Serif: font.setFamily("Serif"); font.setStyleHint(QFont::Serif); break;
    case TKind::Sans: font.setFamily("Sans Serif"); font.setStyleHint(QFont::SansSerif); break;
    }
    return font;
}

QFont FontOfKind(TKind kind)
{
    for (const QString& name : Preferred(kind)) {
        if (QFontDatabase::hasFamily(name))
            return QFont(name);
    }
    return GenericFont(kind);
}

// A positive LOGFONT height is the whole cell (ascent + descent); find the
// em size that fills it.
int PixelSizeForCell(QFont font, int cellHeight)
{
    constexpr int probeSize = 100;
    font.setPixelSize(probeSize);
    const QFontMetricsF metrics(font);
    const qreal cell = metrics.ascent() + metrics.descent();
    if (cell <= 0)
        return cellHeight;
    return qMax(1, qRound(cellHeight * probeSize / cell));
}

constexpr int DefaultPixelSize = 11; // 8 pt at 96 dpi, the forms' usual size

} // namespace

QFont WithCharAdvance(QFont font, int advance)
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

QFont PlatformFont(const QString& family, int height, bool bold, bool underline)
{
    const std::optional<TKind> known = KnownKind(family);
    const TKind kind = known.value_or(TKind::Sans);
    QFont font = !known && QFontDatabase::hasFamily(family) ? QFont(family) : FontOfKind(kind);
    font.setBold(bold);
    font.setUnderline(underline);

    // Fixedsys came in one size only: the cell grid matters, not the height.
    if (kind == TKind::Fixedsys)
        return WithCharAdvance(font, FixedsysAdvance);

    font.setHintingPreference(QFont::PreferFullHinting);
    if (height < 0)
        font.setPixelSize(-height);
    else if (height > 0)
        font.setPixelSize(PixelSizeForCell(font, height));
    else
        font.setPixelSize(DefaultPixelSize);
    return font;
}
