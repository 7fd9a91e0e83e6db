/*
 * Asks the window manager to add or drop the "above" state by sending a client message to the root
 * window, and returns without waiting for the outcome.
 */
#include "StayOnTop.h"

#include "XcbAtoms.h"

#include <QWidget>

#include <xcb/xcb.h>


void setStaysOnTop(QWidget* window, bool onTop)
{
    xcb_connection_t* connection = xcbConnection();
    // WA_WState_Created is tested first because winId() would otherwise create the native window
    // as a side effect.
    if (!connection || !window->isWindow() || !window->testAttribute(Qt::WA_WState_Created))
        return;
    const auto id = static_cast<xcb_window_t>(window->winId());
    // The tree query serves only to learn the root window of the screen this window is on.
    const XcbReply<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(connection, xcb_query_tree(connection, id), nullptr), &free);
    if (!tree)
        return;

    // The EWMH request: _NET_WM_STATE_REMOVE (0) or _NET_WM_STATE_ADD (1), the state, no
    // second state, and 1 for a normal application as the source.
    xcb_client_message_event_t request{};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = id;
    request.type = internAtom(connection, "_NET_WM_STATE");
    request.data.data32[0] = onTop ? 1 : 0;
    request.data.data32[1] = internAtom(connection, "_NET_WM_STATE_ABOVE");
    request.data.data32[3] = 1;
    // The redirect mask delivers the event to the client that manages the root's children, the
    // window manager.
    xcb_send_event(connection, false, tree->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&request));
    xcb_flush(connection);
}
