// Paints the pictures of the VALKARO-Rechner: the calculator face behind the
// widgets, the logo of the Info dialog and the application icon.
// Built and run by make-assets; see there.
//
//   paint-assets paint WORKDIR ASSETDIR   background.ppm, logo.ppm -> WORKDIR,
//                                         icons/*.png, icons/*.svg -> ASSETDIR
//   paint-assets check ASSETDIR           sizes and baseline JPEG coding
//   paint-assets preview ASSETDIR OUT.png the face with stand-in widgets on top

#include "FaceLayout.h"
#include "Keypad.h"

#include <QByteArray>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <QString>
#include <QTextStream>

#include <array>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kSuper = 4;  // paint at this multiple, then scale down smoothly

namespace Form1 = Face::Form1;

// The face fills the calculator's client area.
const QSize kBackgroundSize(Form1::Window.Client.Width, Form1::Window.Client.Height);
const QSize kLogoSize(249, 65);
constexpr std::array kIconSizes{16, 22, 24, 32, 48, 64, 128, 256};

// The colour world shared by face, logo and icon.
namespace colour {
const QColor bodyTop("#e9edf1");
const QColor bodyMid("#dce2e8");
const QColor bodyBottom("#c4ccd5");
const QColor plateTop("#3f4b5a");
const QColor plateBottom("#29313b");
const QColor ink("#2a3b50");        // brand lettering
const QColor inkSoft("#66778b");    // small lettering
const QColor slate("#4d6580");      // icon body, top
const QColor slateDeep("#2d3e52");  // icon body, bottom
const QColor slateEdge("#1d2935");
const QColor screen("#e2ebee");
const QColor screenShade("#c9d6dc");
const QColor key("#d5dce3");
const QColor keyShade("#b7c1cc");
const QColor amber("#e0913f");
const QColor amberShade("#c47426");
}  // namespace colour

// Ends the process with status 1. Callers go on without a return of their own, since control does
// not come back.
[[noreturn]] void fail(const QString& message)
{
    std::fprintf(stderr, "paint-assets: %s\n", qPrintable(message));
    std::exit(1);
}

QFont sansFont(qreal pixels, bool bold, qreal spacing = 0)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(pixels);  // images are set to 72 dpi: one point is one pixel
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferAntialias);
    if (spacing != 0)
        font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    // Qt quietly substitutes another family for a missing font, which would give lettering of
    // other shapes and widths. QFontInfo names the font really found, so the substitution stops
    // the run instead.
    if (!QFontInfo(font).family().startsWith(QLatin1String("DejaVu Sans")))
        fail(QStringLiteral("font DejaVu Sans is missing (Debian package fonts-dejavu-core)"));
    return font;
}

// A canvas painted at kSuper times the size, in the coordinates of the final picture.
struct Canvas {
    // Declared before the painter, so that it is destroyed after it: a painter must not outlive
    // the image it paints on.
    QImage image;
    QPainter painter;

    Canvas(QSize size, QColor fill)
        : image(size * kSuper, QImage::Format_ARGB32_Premultiplied)
    {
        // 72 / 0.0254 rounds to 2835 dots per metre. The value must stand before the painter
        // begins, as font sizes in points are converted with the resolution of the image.
        const int dotsPerMeter = qRound(72 / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        image.fill(fill);
        painter.begin(&image);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing
                               | QPainter::SmoothPixmapTransform);
        // From here on callers count in final pixels. A 30 point font is 30 units high and covers
        // 120 painted rows, and a quarter unit is one painted row.
        painter.scale(kSuper, kSuper);
    }

    // Ends the painting, so a canvas can be finished once. Size must be the one given to the
    // constructor, because the aspect ratio is ignored; then each final pixel is blended from
    // about 4 x 4 painted ones.
    QImage finish(QSize size)
    {
        painter.end();
        return image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
};

QPainterPath roundedRect(const QRectF& rect, qreal radius)
{
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

// Fine horizontal grain, as on brushed metal. Deterministic.
void brush(QPainter& p, const QRectF& area, int strength, quint32 seed)
{
    // The same seed and area give the same grain, so a repeated run paints the same picture.
    QRandomGenerator random(seed);
    const qreal step = 1.0 / kSuper;
    p.save();
    for (qreal y = area.top(); y < area.bottom(); y += step) {
        // The upper bound is exclusive, hence the + 1. Strength 3 gives levels -3 to 3: light
        // streaks with alpha 4, 8 or 12, dark ones with 3, 6 or 9, and about one row in seven left
        // bare. A bare row draws no further random numbers, so skipping it at another place would
        // shift the pattern of the rows after it.
        const int level = random.bounded(-strength, strength + 1);
        if (level == 0)
            continue;
        const QColor c = level > 0 ? QColor(255, 255, 255, level * 4) : QColor(0, 0, 0, -level * 3);
        // a streak of random length and start, so the grain does not look ruled
        const qreal length = area.width() * (0.35 + random.generateDouble() * 0.65);
        // The start is drawn from the room the length leaves over, so a streak does not reach
        // beyond the area. Lengths run from 35 to 100 percent of the width.
        const qreal start = area.left() + random.generateDouble() * (area.width() - length);
        p.fillRect(QRectF(start, y, length, step), c);
    }
    p.restore();
}

// A recess: darker inside, shadow along its upper inner edge, a light lip below.
void recess(QPainter& p, const QRectF& rect, qreal radius, const QBrush& fill, int shadow,
            int lip)
{
    // The order of painting makes the depth. The lip is the same shape moved down by one unit, and
    // the fill covers it except for that rim; under a translucent fill it also shines through a
    // little. The shades follow, clipped to the rounded shape.
    const QPainterPath path = roundedRect(rect, radius);
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, lip));
    p.drawPath(path.translated(0, 1));
    p.setBrush(fill);
    p.drawPath(path);
    p.setClipPath(path);
    // The shade fades out over 5 units from the top and, at half the strength, over 3 units from
    // the left, so the light seems to come from above and slightly from the left. Past its end a
    // gradient keeps its last colour, here fully transparent, which is why the whole rectangle can
    // be filled.
    QLinearGradient top(0, rect.top(), 0, rect.top() + 5);
    top.setColorAt(0, QColor(0, 0, 0, shadow));
    top.setColorAt(1, QColor(0, 0, 0, 0));
    p.fillRect(rect, top);
    QLinearGradient left(rect.left(), 0, rect.left() + 3, 0);
    left.setColorAt(0, QColor(0, 0, 0, shadow / 2));
    left.setColorAt(1, QColor(0, 0, 0, 0));
    p.fillRect(rect, left);
    p.setClipping(false);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0, 0, 0, shadow), 0.75));
    // The inset is half the pen width, so the outline lies inside the rectangle and does not widen
    // the recess.
    p.drawPath(roundedRect(rect.adjusted(0.375, 0.375, -0.375, -0.375), radius));
    p.restore();
}

// Text with a light edge below it, as if pressed into the surface.
void engrave(QPainter& p, const QPointF& baseline, const QString& text, const QFont& font,
             const QColor& colour, int lightAlpha)
{
    // The light copy comes first and 0.8 units lower, so the real text covers it but for its lower
    // edges. With lightAlpha 0 this is plain text, as for the model mark.
    p.save();
    p.setFont(font);
    p.setPen(QColor(255, 255, 255, lightAlpha));
    p.drawText(baseline + QPointF(0, 0.8), text);
    p.setPen(colour);
    p.drawText(baseline, text);
    p.restore();
}

// ---------------------------------------------------------------------------
// The icon glyph: a pocket calculator with a screen and a grid of keys, the
// last key amber. Small sizes have their own pixel-exact layouts.

struct Glyph {
    // The measures are in units of the painter at hand: final pixels for the icons, and the same
    // after a translation for the brand mark and the logo.
    QRectF body;
    qreal bodyRadius;
    QRectF screen;
    qreal screenRadius;
    QPointF keyOrigin;
    QSizeF key;
    QSizeF gap;
    int columns;
    int rows;
    qreal keyRadius;
    bool detailed;  // gradients, highlights, digits

    QRectF keyRect(int row, int column) const
    {
        // Size and gap together are the distance from key to key. In the 256 icon the keys are 32
        // x 24 with gaps of 16, starting at 64,120, so the last one (row 2, column 2) stands at
        // 160,200.
        return {keyOrigin.x() + column * (key.width() + gap.width()),
                keyOrigin.y() + row * (key.height() + gap.height()), key.width(), key.height()};
    }
};

// The main design, on a 32 x 32 grid; `scale` maps it to the wanted size.
Glyph mainGlyph(qreal scale, bool detailed)
{
    // Three keys of 4 and two gaps of 2 make 16 units, the width of the screen, so keys and screen
    // share their left and right edges. Keep that sum when changing one of them. At scale 1 the
    // edges fall on whole pixels, and the keys stay square-cornered because the plain form has
    // radius 0.
    const auto s = [scale](qreal v) { return v * scale; };
    return {QRectF(s(5), s(2), s(22), s(28)), s(4),
            QRectF(s(8), s(5), s(16), s(7)), s(1.25),
            QPointF(s(8), s(15)), QSizeF(s(4), s(3)), QSizeF(s(2), s(2)),
            3, 3, detailed ? s(0.75) : 0, detailed};
}

Glyph glyphFor(int size)
{
    // The hand-made layouts use whole pixels, so that edges stay sharp after scaling down, and two
    // rows of keys instead of three. Their keys fill the screen's width too: at 16, three keys of
    // 2 and two gaps of 1 make 8; at 22 and 24, three of 4 and two of 1 make 14.
    switch (size) {
    case 16:
        return {QRectF(2, 1, 12, 14), 2.5, QRectF(4, 3, 8, 3), 0.5,
                QPointF(4, 8), QSizeF(2, 2), QSizeF(1, 1), 3, 2, 0, false};
    case 22:
        return {QRectF(2, 1, 18, 20), 3, QRectF(4, 3, 14, 5), 1,
                QPointF(4, 10), QSizeF(4, 4), QSizeF(1, 1), 3, 2, 0.5, false};
    case 24:
        return {QRectF(3, 1, 18, 22), 3, QRectF(5, 3, 14, 5), 1,
                QPointF(5, 10), QSizeF(4, 5), QSizeF(1, 1), 3, 2, 0.5, false};
    default:
        // Of the sizes in kIconSizes that come here, 32 is plain, and 48 and above get gradients
        // and highlights.
        return mainGlyph(size / 32.0, size >= 48);
    }
}

// Dark digits, a touch softer than the body, as on a real screen.
QColor digitColour()
{
    // 78 parts body colour and 22 parts screen colour, in whole numbers: for red, (45 * 78 + 226 *
    // 22) / 100 gives 84.
    const auto mix = [](int a, int b) { return (a * 78 + b * 22) / 100; };
    const QColor d = colour::slateDeep, s = colour::screen;
    return QColor(mix(d.red(), s.red()), mix(d.green(), s.green()), mix(d.blue(), s.blue()));
}

// "123" in seven segments, right-aligned in the screen.
QList<QRectF> digitSegments(const QRectF& screen)
{
    //  segments: 0 top, 1 upper right, 2 lower right, 3 bottom, 4 lower left, 5 upper left, 6 middle
    static constexpr std::array<std::array<bool, 7>, 3> digits{{
        {false, true, true, false, false, false, false},  // 1
        {true, true, false, true, true, false, true},     // 2
        {true, true, true, true, false, false, true},     // 3
    }};
    // The measures follow from the screen's height, so the digits grow with the glyph. In the 256
    // icon the screen is 56 high, which gives digits 28 high and 14 wide, a stroke of 3.92 and
    // 22.4 from one digit to the next.
    const qreal h = screen.height() * 0.5;
    const qreal w = h * 0.5;
    const qreal t = h * 0.14;     // stroke
    const qreal gap = t * 0.35;   // between touching segments
    const qreal advance = w + h * 0.3;
    const qreal top = screen.center().y() - h / 2;
    const qreal half = h / 2;
    QList<QRectF> out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // Counts back from the right edge. The last term takes away the space that would follow
        // the last digit, so that one ends exactly 0.42 screen heights from the edge: in the 256
        // icon it starts at 154.48 and ends at 168.48, with the screen ending at 192.
        const qreal x = screen.right() - screen.height() * 0.42 - (digits.size() - i) * advance
                        + (advance - w);
        // The order must match the numbering of the table above, as both are read with the same
        // index.
        const std::array<QRectF, 7> segment{
            QRectF(x + gap, top, w - 2 * gap, t),
            QRectF(x + w - t, top + gap, t, half - 2 * gap + t / 2),
            QRectF(x + w - t, top + half + gap - t / 2, t, half - 2 * gap + t / 2),
            QRectF(x + gap, top + h - t, w - 2 * gap, t),
            QRectF(x, top + half + gap - t / 2, t, half - 2 * gap + t / 2),
            QRectF(x, top + gap, t, half - 2 * gap + t / 2),
            QRectF(x + gap, top + half - t / 2, w - 2 * gap, t),
        };
        for (size_t k = 0; k < segment.size(); ++k)
            if (digits[i][k])
                out.append(segment[k]);
    }
    return out;
}

void paintGlyph(QPainter& p, const Glyph& g)
{
    // Icons, brand mark and logo come through here. iconSvg repeats the same steps as SVG text, so
    // a change of shape or colour order here has to be made there as well.
    p.save();
    p.setPen(Qt::NoPen);

    // body, with a dark rim
    QLinearGradient body(0, g.body.top(), 0, g.body.bottom());
    body.setColorAt(0, colour::slate);
    body.setColorAt(1, colour::slateDeep);
    // The plain form takes a rim of one unit, since a fraction of a small body would be too thin
    // to see. At 256 the body is 176 wide and the rim 4.
    const qreal rim = g.detailed ? g.body.width() / 44 : 1;
    p.setBrush(colour::slateEdge);
    p.drawPath(roundedRect(g.body, g.bodyRadius));
    p.setBrush(body);
    p.drawPath(roundedRect(g.body.adjusted(rim, rim, -rim, -rim), g.bodyRadius - rim * 0.6));
    if (g.detailed) {
        // a soft light edge along the top of the body
        QPainterPath inner = roundedRect(g.body.adjusted(rim, rim, -rim, -rim), g.bodyRadius - rim);
        // The same shape with its top edge lowered from 1 to 2.2 rims. Sides and bottom coincide,
        // so the subtraction leaves a band along the top, 1.2 rims high: 4.8 pixels at 256.
        QPainterPath lower = roundedRect(g.body.adjusted(rim, rim * 2.2, -rim, -rim), g.bodyRadius - rim);
        p.setBrush(QColor(255, 255, 255, 60));
        p.drawPath(inner.subtracted(lower));
    }

    // screen
    if (g.detailed) {
        QLinearGradient screen(0, g.screen.top(), 0, g.screen.bottom());
        screen.setColorAt(0, colour::screenShade);
        screen.setColorAt(0.35, colour::screen);
        screen.setColorAt(1, colour::screen);
        p.setBrush(screen);
    } else {
        p.setBrush(colour::screen);
    }
    p.drawPath(roundedRect(g.screen, g.screenRadius));
    // Digits need a screen at least 12 high. The main design has 7 units there: size 48 gives 10.5
    // and goes without, size 64 gives 14 and shows them, as does the logo with 13.25.
    if (g.detailed && g.screen.height() >= 12) {
        p.setBrush(digitColour());
        for (const QRectF& segment : digitSegments(g.screen))
            p.drawRect(segment);
    }

    // keys
    for (int row = 0; row < g.rows; ++row) {
        for (int column = 0; column < g.columns; ++column) {
            const bool last = row == g.rows - 1 && column == g.columns - 1;
            const QRectF r = g.keyRect(row, column);
            if (g.detailed) {
                // The darker key is painted whole and the lighter one over it 16 percent shorter,
                // which leaves a dark lower edge: 3.84 pixels of 24 at size 256.
                p.setBrush(last ? colour::amberShade : colour::keyShade);
                p.drawRoundedRect(r, g.keyRadius, g.keyRadius);
                p.setBrush(last ? colour::amber : colour::key);
                p.drawRoundedRect(r.adjusted(0, 0, 0, -r.height() * 0.16), g.keyRadius,
                                  g.keyRadius);
            } else {
                p.setBrush(last ? colour::amber : colour::key);
                p.drawRoundedRect(r, g.keyRadius, g.keyRadius);
            }
        }
    }
    p.restore();
}

QImage paintIcon(int size)
{
    // The transparent ground keeps the corners around the body clear and gives the PNG the alpha
    // channel that check asks for.
    Canvas canvas(QSize(size, size), Qt::transparent);
    paintGlyph(canvas.painter, glyphFor(size));
    return canvas.finish(QSize(size, size));
}

// The same design as the large icons, as SVG 1.1.
QString iconSvg()
{
    const int size = 256;
    // Measures come from the same function as for the painted icon, so the SVG matches the 256 PNG
    // in its layout.
    const Glyph g = glyphFor(size);
    const qreal rim = g.body.width() / 44;
    QString svg;
    QTextStream out(&svg);
    // QString::number writes a decimal point whatever the locale, as SVG needs; a comma would
    // break the attributes.
    const auto n = [](qreal v) { return QString::number(v, 'g', 6); };
    // Radius and opacity are written where they differ from what SVG assumes without them. The
    // fill goes in as it stands, either a colour or a reference to a gradient.
    const auto rect = [&](const QRectF& r, qreal radius, const QString& fill, qreal opacity = 1) {
        out << "  <rect x=\"" << n(r.x()) << "\" y=\"" << n(r.y()) << "\" width=\""
            << n(r.width()) << "\" height=\"" << n(r.height()) << '"';
        if (radius > 0)
            out << " rx=\"" << n(radius) << "\" ry=\"" << n(radius) << '"';
        out << " fill=\"" << fill << '"';
        if (opacity < 1)
            out << " fill-opacity=\"" << n(opacity) << '"';
        out << "/>\n";
    };
    const auto hex = [](const QColor& c) { return c.name(); };

    // The gradients use the coordinates of the picture, not of the shape they fill. The body is
    // filled twice below with rectangles of different height, and this way both have the same
    // colour at the same height and no seam shows.
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" << size
        << "\" height=\"" << size << "\" viewBox=\"0 0 " << size << ' ' << size << "\">\n"
        << "  <title>VALKARO-Rechner</title>\n"
        << "  <defs>\n"
        << "    <linearGradient id=\"body\" x1=\"0\" y1=\"" << n(g.body.top()) << "\" x2=\"0\" y2=\""
        << n(g.body.bottom()) << "\" gradientUnits=\"userSpaceOnUse\">\n"
        << "      <stop offset=\"0\" stop-color=\"" << hex(colour::slate) << "\"/>\n"
        << "      <stop offset=\"1\" stop-color=\"" << hex(colour::slateDeep) << "\"/>\n"
        << "    </linearGradient>\n"
        << "    <linearGradient id=\"screen\" x1=\"0\" y1=\"" << n(g.screen.top())
        << "\" x2=\"0\" y2=\"" << n(g.screen.bottom()) << "\" gradientUnits=\"userSpaceOnUse\">\n"
        << "      <stop offset=\"0\" stop-color=\"" << hex(colour::screenShade) << "\"/>\n"
        << "      <stop offset=\"0.35\" stop-color=\"" << hex(colour::screen) << "\"/>\n"
        << "      <stop offset=\"1\" stop-color=\"" << hex(colour::screen) << "\"/>\n"
        << "    </linearGradient>\n"
        << "  </defs>\n";
    rect(g.body, g.bodyRadius, hex(colour::slateEdge));
    rect(g.body.adjusted(rim, rim, -rim, -rim), g.bodyRadius - rim * 0.6, "url(#body)");
    // the light edge along the top: a light band, covered again by the body below it
    const QRectF inner = g.body.adjusted(rim, rim, -rim, -rim);
    // SVG has no subtraction of shapes, so the band is made by covering: the inner body is laid
    // over with translucent white, then the lowered body is painted on top, leaving the strip
    // above it light. The clip keeps this inside the rounded corners.
    out << "  <clipPath id=\"inner\">\n  ";
    // A clip path uses the shape alone; its fill colour has no effect.
    rect(inner, g.bodyRadius - rim, "#000");
    out << "  </clipPath>\n"
        << "  <g clip-path=\"url(#inner)\">\n  ";
    rect(inner, g.bodyRadius - rim, "#ffffff", 60 / 255.0);
    out << "  ";
    rect(g.body.adjusted(rim, rim * 2.2, -rim, -rim), g.bodyRadius - rim, "url(#body)");
    out << "  </g>\n";
    rect(g.screen, g.screenRadius, "url(#screen)");
    // No test of the screen's height as in paintGlyph: at the fixed size it is 56, well above the
    // limit.
    for (const QRectF& segment : digitSegments(g.screen))
        rect(segment, 0, hex(digitColour()));
    for (int row = 0; row < g.rows; ++row) {
        for (int column = 0; column < g.columns; ++column) {
            const bool last = row == g.rows - 1 && column == g.columns - 1;
            const QRectF r = g.keyRect(row, column);
            rect(r, g.keyRadius, hex(last ? colour::amberShade : colour::keyShade));
            rect(r.adjusted(0, 0, 0, -r.height() * 0.16), g.keyRadius,
                 hex(last ? colour::amber : colour::key));
        }
    }
    out << "</svg>\n";
    return svg;
}

// ---------------------------------------------------------------------------
// The calculator face. The program places its controls on top of it where the face's layout
// says (Face::Form1): the slogan, the white display box, the keys and the web link.

QRectF placeOf(const Face::Rect& place)
{
    return QRectF(place.Left, place.Top, place.Width, place.Height);
}

void paintSolarCell(QPainter& p, const QRectF& r)
{
    p.save();
    p.setPen(Qt::NoPen);
    // the frame it sits in
    p.setBrush(QColor(255, 255, 255, 150));
    // The light frame reaches one unit lower than the grey one painted over it, and this remainder
    // is the lip below the cell.
    p.drawRoundedRect(r.adjusted(-1.5, -1.5, 1.5, 2.5), 3.5, 3.5);
    p.setBrush(QColor("#8a95a1"));
    p.drawRoundedRect(r.adjusted(-1.5, -1.5, 1.5, 1.5), 3.5, 3.5);
    QLinearGradient cell(0, r.top(), 0, r.bottom());
    cell.setColorAt(0, QColor("#3a3540"));
    cell.setColorAt(1, QColor("#26232b"));
    p.setBrush(cell);
    p.drawRoundedRect(r, 2, 2);
    // four cells
    const int cells = 4;
    const qreal w = r.width() / cells;
    p.setPen(QPen(QColor("#5c5663"), 0.75));
    // Lines between the cells, not at the outer edges: for a width of 60 they stand 15, 30 and 45
    // from the left. They stop one unit short of top and bottom.
    for (int i = 1; i < cells; ++i)
        p.drawLine(QPointF(r.left() + i * w, r.top() + 1), QPointF(r.left() + i * w, r.bottom() - 1));
    // a faint sheen across the glass
    p.setPen(Qt::NoPen);
    QLinearGradient sheen(r.topLeft(), r.bottomRight());
    sheen.setColorAt(0, QColor(255, 255, 255, 34));
    // The two stops close together make a hard edge: the sheen fades from alpha 34 to 10 and then
    // breaks off, as a reflection on glass does.
    sheen.setColorAt(0.45, QColor(255, 255, 255, 10));
    sheen.setColorAt(0.46, QColor(255, 255, 255, 0));
    sheen.setColorAt(1, QColor(255, 255, 255, 0));
    p.setBrush(sheen);
    p.drawRoundedRect(r, 2, 2);
    p.restore();
}

QImage paintBackground()
{
    const QRectF all(QPointF(0, 0), kBackgroundSize);
    Canvas canvas(kBackgroundSize, Qt::black);
    QPainter& p = canvas.painter;

    // the body: light brushed metal, a little darker towards the bottom
    QLinearGradient body(0, 0, 0, all.height());
    body.setColorAt(0, colour::bodyTop);
    body.setColorAt(0.28, colour::bodyMid);
    body.setColorAt(1, colour::bodyBottom);
    p.fillRect(all, body);
    brush(p, all, 3, 0x56a1c0);
    // edges of the case: light above and left, shade below and right
    p.fillRect(QRectF(0, 0, all.width(), 1), QColor(255, 255, 255, 170));
    p.fillRect(QRectF(0, 0, 1, all.height()), QColor(255, 255, 255, 110));
    p.fillRect(QRectF(all.width() - 1, 0, 1, all.height()), QColor(0, 0, 0, 45));
    p.fillRect(QRectF(0, all.height() - 1, all.width(), 1), QColor(0, 0, 0, 60));

    // brand mark, top left, and the solar cell, top right
    {
        const qreal markHeight = 17;
        const qreal scale = markHeight / 28;  // the glyph body is 28 units high
        p.save();
        p.translate(34 - 5 * scale, 29.5 - 2 * scale);
        paintGlyph(p, mainGlyph(scale, false));
        p.restore();
        const QFont brand = sansFont(14.5, true, 2.6);
        engrave(p, QPointF(58, 43.5), QStringLiteral("VALKARO"), brand, colour::ink, 200);
        const QFont small = sansFont(6.5, true, 2.2);
        engrave(p, QPointF(59, 55.5), QStringLiteral("RECHNER"), small, colour::inkSoft, 160);
    }
    paintSolarCell(p, QRectF(179, 30, 60, 20));

    // a fine groove under the top area
    p.fillRect(QRectF(22, 66, all.width() - 44, 0.75), QColor(0, 0, 0, 28));
    p.fillRect(QRectF(22, 66.75, all.width() - 44, 0.75), QColor(255, 255, 255, 150));

    // the dark face plate carrying display, keys and link
    const QRectF plate(9, 101, 257, 246);
    {
        const QPainterPath path = roundedRect(plate, 9);
        p.save();
        p.setPen(Qt::NoPen);
        // moulded seam: light lip below, dark line around
        p.setBrush(QColor(255, 255, 255, 200));
        p.drawPath(roundedRect(plate.adjusted(-1, -1, 1, 2), 10));
        p.setBrush(QColor(0, 0, 0, 70));
        p.drawPath(roundedRect(plate.adjusted(-1, -1, 1, 1), 10));
        QLinearGradient face(0, plate.top(), 0, plate.bottom());
        face.setColorAt(0, colour::plateTop);
        face.setColorAt(1, colour::plateBottom);
        p.setBrush(face);
        p.drawPath(path);
        p.setClipPath(path);
        brush(p, plate, 2, 0x0b1e7);
        // soft light from above on the plate
        QRadialGradient glow(QPointF(plate.center().x(), plate.top() - 40), 220);
        glow.setColorAt(0, QColor(255, 255, 255, 26));
        glow.setColorAt(1, QColor(255, 255, 255, 0));
        p.fillRect(plate, glow);
        // inner top edge catches the light
        p.fillRect(QRectF(plate.left(), plate.top(), plate.width(), 0.75), QColor(0, 0, 0, 90));
        p.fillRect(QRectF(plate.left(), plate.top() + 0.75, plate.width(), 0.75),
                   QColor(255, 255, 255, 36));
        p.restore();
    }

    // display bezel around the white display box
    {
        const QRectF display = placeOf(Form1::Shape1.Place);
        const QRectF bezel = display.adjusted(-6, -6, 6, 6);
        QLinearGradient fill(0, bezel.top(), 0, bezel.bottom());
        fill.setColorAt(0, QColor("#12161c"));
        fill.setColorAt(1, QColor("#1d232b"));
        recess(p, bezel, 5, fill, 140, 40);
        // a thin slate ring close to the display box
        p.save();
        p.setPen(QPen(QColor(120, 140, 165, 90), 0.75));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(display.adjusted(-1.5, -1.5, 1.5, 1.5), 2, 2);
        p.restore();
    }

    // keypad: a recessed panel with a well for every key
    {
        const QRectF panel = placeOf(Form1::Keys.Bounds()).adjusted(-6, -6, 6, 7);
        recess(p, panel, 6, QColor(0, 0, 0, 60), 110, 34);
        for (int index = 0; index < Form1::Keys.Columns * Form1::Keys.Rows; ++index) {
            const QRectF key = placeOf(Form1::Keys.Place(index));
            recess(p, key.adjusted(-2, -2, 2, 2), 2.5, QColor(0, 0, 0, 70), 120, 22);
        }
    }

    // model mark left of the web link, under the keys' first column; the link itself stands on
    // the dark plate
    engrave(p, QPointF(Form1::Keys.Left, 331.5), QStringLiteral("VR 25"), sansFont(7.5, true, 1.6),
            QColor("#8693a3"), 0);

    return canvas.finish(kBackgroundSize);
}

// ---------------------------------------------------------------------------

QImage paintLogo()
{
    // White instead of transparent, since the logo ends up as a JPEG, which has no alpha channel.
    Canvas canvas(kLogoSize, Qt::white);
    QPainter& p = canvas.painter;

    // the glyph, 52 high
    const qreal scale = 53.0 / 28;
    p.save();
    // Puts the body's upper left corner at 8,6. At this scale it is 53 high and so ends at 59,
    // with 6 units free above and below.
    p.translate(6 - 5 * scale + 2, 6 - 2 * scale);
    paintGlyph(p, mainGlyph(scale, true));
    p.restore();

    const qreal textLeft = 63;
    const qreal textRight = kLogoSize.width() - 8;
    // size the name to fill the room right of the glyph
    QFont name = sansFont(30, true, 1.2);
    // The advance counts the spacing after the last letter too, which is not visible and is taken
    // off again. The metrics are given the image because widths depend on its resolution.
    const qreal natural = QFontMetricsF(name, &canvas.image).horizontalAdvance(QStringLiteral("VALKARO")) - 1.2;
    // Font size and spacing grow by the same factor, so the name fills the 178 units from 63 to
    // 241. A natural width of 160, for instance, would give the factor 1.1125 and a size of about
    // 33.4.
    name = sansFont(30 * (textRight - textLeft) / natural, true, 1.2 * (textRight - textLeft) / natural);
    p.setFont(name);
    p.setPen(colour::ink);
    p.drawText(QPointF(textLeft, 38), QStringLiteral("VALKARO"));

    const QFont tag = sansFont(9.5, true, 3.4);
    p.setFont(tag);
    p.setPen(colour::inkSoft);
    const QString tagline = QStringLiteral("RECHNER");
    p.drawText(QPointF(textLeft + 1, 56), tagline);
    const qreal tagEnd = textLeft + 1 + QFontMetricsF(tag, &canvas.image).horizontalAdvance(tagline);
    // The bar starts 4 units after the tagline and takes its width from what is left, so it ends
    // at 240 however wide the text turns out.
    p.fillRect(QRectF(tagEnd + 4, 51.5, textRight - tagEnd - 5, 1.5), colour::amber);

    return canvas.finish(kLogoSize);
}

// ---------------------------------------------------------------------------

void save(const QImage& image, const QString& path, const char* format)
{
    if (!image.save(path, format))
        fail(QStringLiteral("cannot write %1").arg(path));
}

QString iconName(int size)
{
    // Relative to the asset folder. Painting and checking both build the name here, so they cannot
    // look for different files.
    return QStringLiteral("icons/valkaro-rechner-%1.png").arg(size);
}

int paint(const QDir& work, const QDir& assets)
{
    // PPM holds plain RGB, so the alpha channel is dropped first; both pictures are opaque, and
    // nothing is lost. No JPEG is written here, though check and preview read the face as
    // background.jpg.
    save(paintBackground().convertToFormat(QImage::Format_RGB888), work.filePath("background.ppm"),
         "PPM");
    save(paintLogo().convertToFormat(QImage::Format_RGB888), work.filePath("logo.ppm"), "PPM");
    // Succeeds as well when the folder is already there, so a repeated run simply writes the icons
    // again.
    if (!assets.mkpath("icons"))
        fail(QStringLiteral("cannot make the icons folder"));
    for (int size : kIconSizes)
        save(paintIcon(size), assets.filePath(iconName(size)), "PNG");
    QFile svg(assets.filePath("icons/valkaro-rechner.svg"));
    if (!svg.open(QIODevice::WriteOnly | QIODevice::Truncate))
        fail(QStringLiteral("cannot write %1").arg(svg.fileName()));
    svg.write(iconSvg().toUtf8());
    return 0;
}

// A JPEG is baseline when its frame header is SOF0 (plain Huffman, sequential).
bool isBaselineJpeg(const QByteArray& data)
{
    if (!data.startsWith("\xff\xd8"))
        return false;
    // Walks from segment to segment behind the two bytes of the start marker until a frame header
    // settles the question. Data that ends sooner, or has no marker where one is due, counts as
    // not baseline.
    int at = 2;
    while (at + 4 <= data.size()) {
        if (static_cast<uchar>(data[at]) != 0xff)
            return false;
        const uchar marker = static_cast<uchar>(data[at + 1]);
        if (marker == 0xc0)
            return true;
        // The range C0 to CF holds the frame headers, but C4 (Huffman tables), C8 (reserved) and
        // CC (arithmetic coding conditions) are none. They are skipped like other segments; C4 may
        // well stand before the frame header of a baseline file.
        if (marker >= 0xc1 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc)
            return false;  // progressive, extended, lossless or arithmetic
        // The length is big-endian and counts its own two bytes but not the marker, hence the 2
        // added below. A first segment at 2 with length 00 10, which is 16, leads on to 20. The
        // position grows by at least 2 in each round, so the loop ends even on a length of zero.
        const int length = (static_cast<uchar>(data[at + 2]) << 8) | static_cast<uchar>(data[at + 3]);
        at += 2 + length;
    }
    return false;
}

int check(const QDir& assets)
{
    struct Expect {
        QString file;
        QSize size;
        bool jpeg;
    };
    QList<Expect> expected{{"background.jpg", kBackgroundSize, true}, {"logo.jpg", kLogoSize, true}};
    for (int size : kIconSizes)
        expected.append({iconName(size), QSize(size, size), false});

    // Problems are counted and the loop goes on, so one run reports what is wrong with each file
    // and not just the first fault.
    int problems = 0;
    for (const Expect& e : expected) {
        QFile file(assets.filePath(e.file));
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "missing: %s\n", qPrintable(e.file));
            ++problems;
            continue;
        }
        const QByteArray data = file.readAll();
        // Data that cannot be decoded gives a null image, which then shows up as a wrong size,
        // 0x0.
        const QImage image = QImage::fromData(data);
        if (image.size() != e.size) {
            std::fprintf(stderr, "%s: %dx%d, wanted %dx%d\n", qPrintable(e.file), image.width(),
                         image.height(), e.size.width(), e.size.height());
            ++problems;
        }
        // Tested on the raw bytes, because a decoded image no longer tells how it was coded.
        if (e.jpeg && !isBaselineJpeg(data)) {
            std::fprintf(stderr, "%s: not a baseline JPEG\n", qPrintable(e.file));
            ++problems;
        }
        if (!e.jpeg && !image.hasAlphaChannel()) {
            std::fprintf(stderr, "%s: no alpha channel\n", qPrintable(e.file));
            ++problems;
        }
    }
    return problems == 0 ? 0 : 1;
}

// The face as the program shows it, with stand-ins for its widgets, doubled.
int preview(const QDir& assets, const QString& out)
{
    QImage face(assets.filePath("background.jpg"));
    if (face.isNull())
        fail(QStringLiteral("no background.jpg to preview"));
    face = face.convertToFormat(QImage::Format_RGB32);
    face.setDotsPerMeterX(qRound(96 / 0.0254));
    face.setDotsPerMeterY(qRound(96 / 0.0254));
    QPainter p(&face);
    p.setRenderHint(QPainter::TextAntialiasing);

    const auto text = [](std::string_view utf8) {
        return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    };
    const auto colour = [](Face::Colour c) { return QColor(c.Red, c.Green, c.Blue); };
    const auto rect = [](const Face::Rect& r) { return QRect(r.Left, r.Top, r.Width, r.Height); };

    QFont slogan(QStringLiteral("DejaVu Sans"), 8, QFont::Bold);
    p.setFont(slogan);
    p.setPen(colour(*Form1::Label3.Text));
    p.drawText(rect(Form1::Label3.Place), Qt::AlignCenter | Qt::TextDontClip, text(Form1::Label3.Caption));

    const QRect display = rect(Form1::Shape1.Place);
    p.fillRect(display, colour(*Form1::Shape1.Fill));
    p.setPen(colour(*Form1::Shape1.Frame));
    p.drawRect(display.adjusted(0, 0, -1, -1));
    p.setFont(QFont(QStringLiteral("DejaVu Sans"), 7));
    p.drawText(QPoint(Form1::Label4.Place.Left, Form1::Label4.Place.Top + 10), text(Form1::MemoryIndicator));
    p.setFont(QFont(QStringLiteral("DejaVu Sans Mono"), 12));
    p.setPen(colour(*Form1::Label1.Text));
    p.drawText(QRect(display.left(), display.top(), Form1::DisplayRightEdge - display.left(), display.height()),
               Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("1.234,56"));

    p.setFont(QFont(QStringLiteral("DejaVu Sans"), 8, QFont::Bold));
    for (std::size_t index = 0; index < Keypad.size(); ++index) {
        const QRect r = rect(Form1::Keys.Place(static_cast<int>(index)));
        p.fillRect(r, QColor(212, 208, 200));
        p.fillRect(QRect(r.left(), r.top(), r.width() - 1, 1), Qt::white);
        p.fillRect(QRect(r.left(), r.top(), 1, r.height() - 1), Qt::white);
        p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), QColor(64, 64, 64));
        p.fillRect(QRect(r.right(), r.top(), 1, r.height()), QColor(64, 64, 64));
        p.fillRect(QRect(r.left() + 1, r.bottom() - 1, r.width() - 2, 1), QColor(128, 128, 128));
        p.fillRect(QRect(r.right() - 1, r.top() + 1, 1, r.height() - 2), QColor(128, 128, 128));
        p.setPen(Qt::black);
        p.drawText(r, Qt::AlignCenter, text(Keypad[index].Caption));
    }

    QFont link(QStringLiteral("DejaVu Sans"), 10, QFont::Bold);
    link.setUnderline(true);
    p.setFont(link);
    p.setPen(colour(*Form1::Label2.Text));
    p.drawText(QRect(Form1::Label2.Place.Left, Form1::Label2.Place.Top, 170, 16), Qt::AlignLeft | Qt::AlignTop,
               text(Form1::Label2.Caption));
    p.end();

    save(face.scaled(face.size() * 2), out, "PNG");
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    // Fonts and text painting need the application object, so it is made before anything is
    // painted. It also takes Qt's own options out of the arguments.
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    // The number of arguments is tested before the word, so the indexing stays within the list. A
    // call that fits none of the three forms gets the usage and status 2; status 1 is left to
    // failures and to problems found by check.
    if (args.size() == 3 && args[0] == "paint")
        return paint(QDir(args[1]), QDir(args[2]));
    if (args.size() == 2 && args[0] == "check")
        return check(QDir(args[1]));
    if (args.size() == 3 && args[0] == "preview")
        return preview(QDir(args[1]), args[2]);
    std::fprintf(stderr, "usage: paint-assets paint WORKDIR ASSETDIR | check ASSETDIR | "
                         "preview ASSETDIR OUT.png\n");
    return 2;
}
