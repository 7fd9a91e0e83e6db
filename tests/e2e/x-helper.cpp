// What the end-to-end scripts cannot ask the X server with the command-line tools:
//   x-helper tray   exits with 0 when Qt programs on this display find a notification area
//                   to put an icon in, 1 when they do not;
//   x-helper hold   connects to the display, prints "connected" and stays until killed. The
//                   X server resets itself whenever its last client leaves, and refuses new
//                   clients meanwhile; a client that stays keeps that from happening mid-test.
//   x-helper painted WINDOW X Y WIDTH HEIGHT
//                   exits with 0 when that part of the window shows more than one colour (some
//                   other program has drawn something there), 1 when it is all one colour.

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QSystemTrayIcon>

#include <cstdio>
#include <cstring>

namespace {

int Painted(char* argv[])
{
    const auto number = [argv](int i) { return QByteArray(argv[i]).toLongLong(nullptr, 0); };
    const QImage image = QGuiApplication::primaryScreen()
                             ->grabWindow(WId(number(2)), int(number(3)), int(number(4)), int(number(5)), int(number(6)))
                             .toImage();
    if (image.isNull())
        return 2;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != image.pixel(0, 0))
                return 0;
    return 1;
}

} // namespace

int main(int argc, char* argv[])
{
    const bool tray = argc == 2 && std::strcmp(argv[1], "tray") == 0;
    const bool hold = argc == 2 && std::strcmp(argv[1], "hold") == 0;
    const bool painted = argc == 7 && std::strcmp(argv[1], "painted") == 0;
    if (!tray && !hold && !painted) {
        std::fprintf(stderr, "usage: %s tray|hold|painted WINDOW X Y WIDTH HEIGHT\n", argv[0]);
        return 2;
    }
    QApplication application(argc, argv);
    if (tray)
        return QSystemTrayIcon::isSystemTrayAvailable() ? 0 : 1;
    if (painted)
        return Painted(argv);
    std::puts("connected");
    std::fflush(stdout);
    return application.exec();
}
