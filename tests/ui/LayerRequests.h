#pragma once
// Hears what a program asks the window manager about a window's layer, as a window manager
// would: the EWMH _NET_WM_STATE requests for _NET_WM_STATE_ABOVE sent to the root window.
// Needs no window manager; nothing acts on the requests.

#include <QList>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>

class LayerRequests {
public:
    enum Request { NotOnTop = 0, OnTop = 1 }; // _NET_WM_STATE_REMOVE, _NET_WM_STATE_ADD

    LayerRequests() : connection_(xcb_connect(nullptr, nullptr))
    {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_, root, XCB_CW_EVENT_MASK, &mask);
        state_ = atom("_NET_WM_STATE");
        above_ = atom("_NET_WM_STATE_ABOVE");
    }
    ~LayerRequests() { xcb_disconnect(connection_); }
    LayerRequests(const LayerRequests&) = delete;
    LayerRequests& operator=(const LayerRequests&) = delete;

    // The requests for 'window' heard so far, oldest first.
    QList<Request> heard(const QWindow* window)
    {
        free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr)); // a round trip
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
            const auto* message = reinterpret_cast<const xcb_client_message_event_t*>(event);
            if ((event->response_type & 0x7f) == XCB_CLIENT_MESSAGE && message->type == state_ &&
                message->data.data32[1] == above_)
                heard_.append({message->window, message->data.data32[0] ? OnTop : NotOnTop});
            free(event);
        }
        QList<Request> requests;
        for (const auto& [heardFor, request] : heard_)
            if (heardFor == window->winId())
                requests.append(request);
        return requests;
    }

private:
    xcb_atom_t atom(const char* name)
    {
        std::unique_ptr<xcb_intern_atom_reply_t, decltype(&free)> reply(
            xcb_intern_atom_reply(connection_, xcb_intern_atom(connection_, false, uint16_t(strlen(name)), name), nullptr),
            &free);
        return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }

    xcb_connection_t* connection_;
    xcb_atom_t state_;
    xcb_atom_t above_;
    QList<std::pair<xcb_window_t, Request>> heard_;
};
