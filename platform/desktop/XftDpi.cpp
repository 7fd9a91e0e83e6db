#include "XftDpi.h"

#include <QByteArray>
#include <QList>

#include <cmath>

std::optional<int> xftDpiIn(QByteArrayView resources)
{
    static constexpr QByteArrayView Name("Xft.dpi:");
    std::optional<int> dpi;
    for (const QByteArray& line : resources.toByteArray().split('\n')) {
        if (!line.startsWith(Name))
            continue;
        bool ok = false;
        const double value = line.mid(Name.size()).trimmed().toDouble(&ok);
        if (ok && value >= 0.5 && value < 1e6)
            dpi = static_cast<int>(std::lround(value));
    }
    return dpi;
}
