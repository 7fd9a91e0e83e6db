// What the end-to-end scripts cannot ask the X server with the command-line tools:
//   x-helper tray   exits with 0 when Qt programs on this display find a notification area
//                   to put an icon in, 1 when they do not;
//   x-helper hold   connects to the display, prints "connected" and stays until killed. The
//                   X server resets itself whenever its last client leaves, and refuses new
//                   clients meanwhile; a client that stays keeps that from happening mid-test.

#include <QApplication>
#include <QSystemTrayIcon>

#include <cstdio>
#include <cstring>

int main(int argc, char* argv[])
{
    if (argc != 2 || (std::strcmp(argv[1], "tray") != 0 && std::strcmp(argv[1], "hold") != 0)) {
        std::fprintf(stderr, "usage: %s tray|hold\n", argv[0]);
        return 2;
    }
    const bool hold = std::strcmp(argv[1], "hold") == 0;
    QApplication application(argc, argv);
    if (!hold)
        return QSystemTrayIcon::isSystemTrayAvailable() ? 0 : 1;
    std::puts("connected");
    std::fflush(stdout);
    return application.exec();
}
