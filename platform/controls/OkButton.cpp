/*
 * Builds the OK button and paints its check mark into an icon.
 */
#include "OkButton.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

QIcon checkMarkGlyph()
{
    QIcon icon;
    // With two sizes, a high-density screen can use the 32 px picture instead of enlarging the
    // small one.
    for (int size : {16, 32}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        // The tick is laid out on a 16-unit grid; at size 32 the factor is 2, so (2.5, 8.5) lands
        // on (5, 17).
        painter.scale(size / 16.0, size / 16.0);
        QPainterPath tick;
        tick.moveTo(2.5, 8.5);
        tick.lineTo(6.5, 12.5);
        tick.lineTo(13.5, 3.5);
        painter.setPen(QPen(QColor(0x1e, 0x8c, 0x2f), 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPath(tick);
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace

OkButton::OkButton(QWidget* parent) : QPushButton(QStringLiteral("OK"), parent)
{
    setIcon(checkMarkGlyph());
    setIconSize(QSize(16, 16));
    setDefault(true);
}
