#include "ApplicationIcon.h"

#include <QImageReader>
#include <QPixmap>

// Up to 64 pixels: the window and the tray need no more, and the installed icons serve the
// launchers. Read as PNG outright, so no other image plugin is loaded to guess the format.
QIcon ApplicationIcon()
{
    QIcon icon;
    for (int size : {16, 22, 24, 32, 48, 64}) {
        QImageReader reader(QStringLiteral(":/icons/valkaro-rechner-%1.png").arg(size), "png");
        reader.setAutoDetectImageFormat(false);
        icon.addPixmap(QPixmap::fromImageReader(&reader));
    }
    return icon;
}
