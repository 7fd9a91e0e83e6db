// What the end-to-end scripts cannot ask the X server with the command-line tools, or cannot
// ask fast enough:
//   x-helper tray   exits with 0 when Qt programs on this display find a notification area
//                   to put an icon in, 1 when they do not;
//   x-helper hold   connects to the display, prints "connected" and stays until killed. The
//                   X server resets itself whenever its last client leaves, and refuses new
//                   clients meanwhile; a client that stays keeps that from happening mid-test.
//   x-helper painted WINDOW X Y WIDTH HEIGHT
//                   exits with 0 when that part of the window shows more than one colour (some
//                   other program has drawn something there), 1 when it is all one colour.
//   x-helper screenshot FILE [X Y WIDTH HEIGHT]
//                   saves the whole screen, or that part of it, as a PNG picture.
//   x-helper differs FILE X Y WIDTH HEIGHT
//                   exits with 0 when that part of the screen now differs from the same part
//                   of the picture FILE (taken by screenshot), 1 when it is the same.
//   x-helper serve  holds the display as hold does, and answers requests on its standard input,
//                   one a line, each with one line "ok [ANSWER]" or "no [WHY]" (x-requests.cpp
//                   lists them): window queries, key and mouse input, the clipboard. A script
//                   that looks at the windows after every step would otherwise start a process
//                   per look.

#include "x-painted.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QSystemTrayIcon>

#include <cstdio>
#include <cstring>
#include <memory>

#ifdef VALKARO_X_REQUESTS
#include "x-requests.h"
#endif

namespace {

QImage Screen()
{
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
}

int Screenshot(int argc, char* argv[])
{
    QImage picture = Screen();
    if (argc == 7) {
        const auto number = [argv](int i) { return int(QByteArray(argv[i]).toLongLong(nullptr, 0)); };
        picture = picture.copy(QRect(number(3), number(4), number(5), number(6)));
    }
    return picture.save(QString::fromLocal8Bit(argv[2]), "PNG") ? 0 : 2;
}

int Differs(char* argv[])
{
    const auto number = [argv](int i) { return int(QByteArray(argv[i]).toLongLong(nullptr, 0)); };
    const QRect area(number(3), number(4), number(5), number(6));
    const QImage before(QString::fromLocal8Bit(argv[2]));
    if (before.isNull())
        return 2;
    const QImage now = Screen().copy(area);
    return now == before.convertToFormat(QImage::Format_RGB32).copy(area) ? 1 : 0;
}

} // namespace

int main(int argc, char* argv[])
{
    const bool tray = argc == 2 && std::strcmp(argv[1], "tray") == 0;
    const bool hold = argc == 2 && std::strcmp(argv[1], "hold") == 0;
    const bool serve = argc == 2 && std::strcmp(argv[1], "serve") == 0;
    const bool painted = argc == 7 && std::strcmp(argv[1], "painted") == 0;
    const bool screenshot = (argc == 3 || argc == 7) && std::strcmp(argv[1], "screenshot") == 0;
    const bool differs = argc == 7 && std::strcmp(argv[1], "differs") == 0;
    if (!tray && !hold && !serve && !painted && !screenshot && !differs) {
        std::fprintf(stderr,
                     "usage: %s tray|hold|serve|painted WINDOW X Y WIDTH HEIGHT|screenshot FILE [X Y WIDTH HEIGHT]|differs FILE X Y WIDTH HEIGHT\n",
                     argv[0]);
        return 2;
    }
    QApplication application(argc, argv);
    if (tray)
        return QSystemTrayIcon::isSystemTrayAvailable() ? 0 : 1;
    if (painted) {
        const auto number = [argv](int i) { return QByteArray(argv[i]).toLongLong(nullptr, 0); };
        const auto shows = e2e::ShowsMoreThanOneColour(number(2), int(number(3)), int(number(4)), int(number(5)),
                                                       int(number(6)));
        return shows ? (*shows ? 0 : 1) : 2;
    }
    if (screenshot)
        return Screenshot(argc, argv);
    if (differs)
        return Differs(argv);
#ifdef VALKARO_X_REQUESTS
    std::unique_ptr<e2e::XRequests> requests;
    if (serve) {
        requests = e2e::XRequests::Connect();
        if (!requests) {
            std::fprintf(stderr, "%s: cannot open the display for requests\n", argv[0]);
            return 2;
        }
        QObject::connect(requests.get(), &e2e::XRequests::finished, &application, &QCoreApplication::quit);
    }
#else
    if (serve) {
        std::fprintf(stderr, "%s: built without XTEST, it cannot serve requests\n", argv[0]);
        return 2;
    }
#endif
    std::puts("connected");
    std::fflush(stdout);
    return application.exec();
}
