#include "ScreenScale.h"

#include "XcbAtoms.h"
#include "XftDpi.h"

#include <QApplication>
#include <QBackingStore>
#include <QPixmapCache>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <QtGui/private/qhighdpiscaling_p.h>
#include <qpa/qplatformscreen.h>
#include <qpa/qplatformwindow.h>
#include <qpa/qwindowsysteminterface.h>

#include <xcb/xcb.h>

#include <vector>

namespace {

// Qt's scale 1: the dots per inch it takes without an Xft.dpi.
constexpr int BaseDpi = 96;

bool userChoseTheScale()
{
    return qEnvironmentVariable("QT_ENABLE_HIGHDPI_SCALING") == QLatin1String("0") ||
           qEnvironmentVariableIsSet("QT_SCREEN_SCALE_FACTORS") || qEnvironmentVariableIsSet("QT_FONT_DPI") ||
           qEnvironmentVariableIsSet("QT_USE_PHYSICAL_DPI");
}

QByteArray rootResources(xcb_connection_t* connection, xcb_window_t root)
{
    QByteArray resources;
    uint32_t offset = 0; // in 32-bit units, as the request counts
    for (;;) {
        const XcbReply<xcb_get_property_reply_t> reply(
            xcb_get_property_reply(connection,
                                   xcb_get_property(connection, false, root, XCB_ATOM_RESOURCE_MANAGER,
                                                    XCB_ATOM_STRING, offset, 16384),
                                   nullptr),
            &free);
        if (!reply || reply->format != 8 || reply->type != XCB_ATOM_STRING)
            break;
        const int length = xcb_get_property_value_length(reply.get());
        resources.append(static_cast<const char*>(xcb_get_property_value(reply.get())), length);
        if (reply->bytes_after == 0 || length == 0)
            break;
        offset += static_cast<uint32_t>(length) / 4;
    }
    return resources;
}

// The windows the program sizes itself: framed ones, which window managers manage.
bool sizedByTheProgram(const QWidget* widget)
{
    const Qt::WindowType type = widget->windowType();
    if (type != Qt::Window && type != Qt::Dialog)
        return false;
    if (widget->windowFlags() & (Qt::BypassWindowManagerHint | Qt::X11BypassWindowManagerHint))
        return false;
    const QWindow* window = widget->windowHandle();
    return window && window->handle();
}

} // namespace

ScreenScaleFollower::ScreenScaleFollower()
{
    xcb_connection_t* connection = xcbConnection();
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!connection || !screen || !screen->handle() || userChoseTheScale())
        return;
    root_ = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    // What Qt took at its start; RESOURCE_MANAGER may have changed since, and a change is
    // what is followed.
    dpi_ = qRound(screen->handle()->logicalDpi().first);
    // Qt listens to the root window's property changes already; this only reads them.
    QCoreApplication::instance()->installNativeEventFilter(this);
    // Published between Qt's start and this filter: no change will tell.
    if (xftDpiIn(rootResources(connection, root_)).value_or(BaseDpi) != dpi_)
        QMetaObject::invokeMethod(this, &ScreenScaleFollower::follow, Qt::QueuedConnection);
}

ScreenScaleFollower::~ScreenScaleFollower()
{
    if (root_ && QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool ScreenScaleFollower::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
        return false;
    const auto* change = static_cast<const xcb_property_notify_event_t*>(message);
    if (change->window != root_ || change->atom != XCB_ATOM_RESOURCE_MANAGER || pending_)
        return false;
    // A desktop writes its resources in a burst: read them once it is over, outside Qt's own
    // event handling.
    pending_ = true;
    QMetaObject::invokeMethod(this, &ScreenScaleFollower::follow, Qt::QueuedConnection);
    return false;
}

void ScreenScaleFollower::follow()
{
    pending_ = false;
    xcb_connection_t* connection = xcbConnection();
    if (!connection)
        return;
    const int dpi = xftDpiIn(rootResources(connection, root_)).value_or(BaseDpi);
    if (dpi == dpi_)
        return;
    dpi_ = dpi;

    struct Placed {
        QWidget* widget;
        QPoint nativeCentre;
    };
    std::vector<Placed> windows;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (sizedByTheProgram(widget))
            windows.push_back({widget, widget->windowHandle()->handle()->geometry().center()});

    const qreal factor = QHighDpiScaling::roundScaleFactor(qreal(dpi) / BaseDpi);
    const QList<QScreen*> screens = QGuiApplication::screens();
    for (QScreen* screen : screens) {
        // Qt takes the screens' own factors in place of its platform's only once one of them
        // differs from 1: back to 1 from a scale Qt started with needs one that does first.
        if (qFuzzyCompare(factor, qreal(1)))
            QHighDpiScaling::setScreenFactor(screen, 2);
        QHighDpiScaling::setScreenFactor(screen, factor);
    }
    // Tells the windows their new device pixel ratio, as Qt does when it follows a change itself.
    for (QScreen* screen : screens) {
        const QDpi platformDpi = screen->handle()->logicalDpi();
        QWindowSystemInterface::handleScreenLogicalDotsPerInchChange(screen, platformDpi.first, platformDpi.second);
    }
    QWindowSystemInterface::flushWindowSystemEvents();
    // The style keeps what it drew (a button's bevel) by its size alone, not its scale.
    QPixmapCache::clear();

    for (const Placed& placed : windows) {
        QWindow* window = placed.widget->windowHandle();
        if (!window || !window->handle())
            continue;
        // A fixed size is a size hint in device pixels: it must be given again at the new scale.
        window->handle()->propagateSizeHints();
        QRect native(QPoint(), QHighDpi::toNativePixels(placed.widget->size(), window));
        native.moveCenter(placed.nativeCentre);
        window->setGeometry(QHighDpi::fromNativePixels(native, window));
        // Qt 6.4 makes a window's drawing surface anew at another scale only once it has drawn
        // at one other than 1; its size in device pixels follows a resize.
        if (QBackingStore* surface = placed.widget->backingStore())
            surface->resize(placed.widget->size());
        // Every control drawn anew: a window's update covers only what it draws itself.
        placed.widget->update();
        for (QWidget* child : placed.widget->findChildren<QWidget*>())
            child->update();
    }
}
