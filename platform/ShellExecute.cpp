#include "ShellExecute.h"

#include <QDesktopServices>
#include <QUrl>

namespace {

constexpr int Started = 33;
constexpr int FileNotFound = 2;

QUrl AddressFor(const QString& file)
{
    const QUrl url(file, QUrl::StrictMode);
    if (url.isValid() && !url.scheme().isEmpty())
        return url;
    return QUrl(QStringLiteral("https://") + file, QUrl::StrictMode);
}

} // namespace

int ShellExecute(QWidget*, const QString& verb, const QString& file, const QString&, const QString&, int)
{
    if (verb != QLatin1String("open"))
        return FileNotFound;
    const QUrl address = AddressFor(file);
    if (!address.isValid() || (address.host().isEmpty() && address.scheme() != QLatin1String("mailto")))
        return FileNotFound;
    return QDesktopServices::openUrl(address) ? Started : FileNotFound;
}
