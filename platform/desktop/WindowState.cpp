#include "WindowState.h"

#include "XcbAtoms.h"

#include <QWidget>

#include <xcb/xcb.h>

#include <algorithm>
#include <vector>

namespace {

// ICCCM 4.1.3.1 and 4.1.2.4.
constexpr uint32_t NormalState = 1;
constexpr uint32_t IconicState = 3;
constexpr uint32_t StateHint = 1u << 1;
constexpr int WmHintsFields = 9;

std::vector<uint32_t> cardinals(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
                                xcb_atom_t type)
{
    const XcbReply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(connection, xcb_get_property(connection, false, window, property, type, 0, 1024),
                               nullptr),
        &free);
    if (!reply || reply->format != 32)
        return {};
    const auto* values = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
    return {values, values + xcb_get_property_value_length(reply.get()) / 4};
}

bool holds(const std::vector<uint32_t>& values, uint32_t value)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}

xcb_window_t rootOf(xcb_connection_t* connection, xcb_window_t window)
{
    const XcbReply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr),
                                                &free);
    return tree ? tree->root : xcb_window_t(XCB_WINDOW_NONE);
}

} // namespace

bool isMinimizedByWindowManager(const QWidget* window)
{
    xcb_connection_t* connection = xcbConnection();
    if (!connection || !window->isWindow() || !window->testAttribute(Qt::WA_WState_Created))
        return window->isMinimized();
    const auto id = static_cast<xcb_window_t>(window->winId());
    const xcb_atom_t wmState = internAtom(connection, "WM_STATE");
    const std::vector<uint32_t> state = cardinals(connection, id, wmState, wmState);
    if (state.empty())
        return window->isMinimized(); // no window manager has taken the window in
    if (state.front() != IconicState)
        return false;
    const xcb_atom_t netWmState = internAtom(connection, "_NET_WM_STATE");
    const xcb_atom_t hidden = internAtom(connection, "_NET_WM_STATE_HIDDEN");
    const std::vector<uint32_t> supported =
        cardinals(connection, rootOf(connection, id), internAtom(connection, "_NET_SUPPORTED"), XCB_ATOM_ATOM);
    return !holds(supported, hidden) || holds(cardinals(connection, id, netWmState, XCB_ATOM_ATOM), hidden);
}

void prepareNormalMap(QWidget* window)
{
    xcb_connection_t* connection = xcbConnection();
    if (!connection || !window->isWindow() || !window->testAttribute(Qt::WA_WState_Created))
        return;
    const auto id = static_cast<xcb_window_t>(window->winId());

    std::vector<uint32_t> hints = cardinals(connection, id, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS);
    if (!hints.empty()) {
        hints.resize(WmHintsFields);
        hints[0] |= StateHint;
        hints[2] = NormalState;
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 32,
                            WmHintsFields, hints.data());
    }

    const xcb_atom_t netWmState = internAtom(connection, "_NET_WM_STATE");
    const xcb_atom_t hidden = internAtom(connection, "_NET_WM_STATE_HIDDEN");
    std::vector<uint32_t> states = cardinals(connection, id, netWmState, XCB_ATOM_ATOM);
    if (holds(states, hidden)) {
        std::erase(states, hidden);
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, netWmState, XCB_ATOM_ATOM, 32,
                            static_cast<uint32_t>(states.size()), states.data());
    }
    xcb_flush(connection);
}
