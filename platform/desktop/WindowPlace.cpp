#include "WindowPlace.h"

#include "ScreenPixels.h"
#include "XcbAtoms.h"

#include <QWidget>

#include <xcb/xcb.h>

namespace {

bool onX(const QWidget* window)
{
    return xcbConnection() && window->isWindow() && window->testAttribute(Qt::WA_WState_Created);
}

} // namespace

std::optional<QPoint> placeOnScreen(const QWidget* window)
{
    if (!onX(window))
        return std::nullopt;
    xcb_connection_t* connection = xcbConnection();
    const auto id = static_cast<xcb_window_t>(window->winId());
    const XcbReply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(connection, xcb_query_tree(connection, id), nullptr),
                                                &free);
    if (!tree)
        return std::nullopt;
    const XcbReply<xcb_translate_coordinates_reply_t> corner(
        xcb_translate_coordinates_reply(connection, xcb_translate_coordinates(connection, id, tree->root, 0, 0),
                                        nullptr),
        &free);
    if (!corner)
        return std::nullopt;
    return fromScreenPixels(QPoint(corner->dst_x, corner->dst_y));
}

void askToMoveTo(QWidget* window, const QPoint& at)
{
    if (!onX(window))
        return;
    xcb_connection_t* connection = xcbConnection();
    const QPoint pixels = toScreenPixels(at);
    const uint32_t values[] = {static_cast<uint32_t>(pixels.x()), static_cast<uint32_t>(pixels.y())};
    xcb_configure_window(connection, static_cast<xcb_window_t>(window->winId()),
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, values);
    xcb_flush(connection);
}
