/*
 * Marks an X11 window as one to leave out of the task bar, by adding the skip-taskbar atom to its
 * _NET_WM_STATE property. Nothing happens when Qt is not running on X11, when the widget is not a
 * top-level window, or when an atom cannot be had.
 */
#include "TaskBarEntry.h"

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// XCB allocates replies with malloc and leaves them to the caller, so they are released with free,
// not delete.
template <typename T>
using ReplyPtr = std::unique_ptr<T, decltype(&free)>;

xcb_atom_t internAtom(xcb_connection_t* connection, const char* name)
{
    const ReplyPtr<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(connection,
                              xcb_intern_atom(connection, false, static_cast<uint16_t>(strlen(name)), name), nullptr),
        &free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

} // namespace

void leaveOutOfTaskBar(QWidget* window)
{
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !window->isWindow())
        return;
    xcb_connection_t* connection = x11->connection();
    // winId() creates the native window if there is none yet, so there is an id to set the
    // property on.
    const auto id = static_cast<xcb_window_t>(window->winId());
    const xcb_atom_t state = internAtom(connection, "_NET_WM_STATE");
    const xcb_atom_t skipTaskBar = internAtom(connection, "_NET_WM_STATE_SKIP_TASKBAR");
    if (state == XCB_ATOM_NONE || skipTaskBar == XCB_ATOM_NONE)
        return;

    // Reads at most 64 atoms (the length counts 32-bit units), to avoid appending one that is
    // already listed.
    const ReplyPtr<xcb_get_property_reply_t> current(
        xcb_get_property_reply(connection, xcb_get_property(connection, false, id, state, XCB_ATOM_ATOM, 0, 64), nullptr),
        &free);
    if (current && current->format == 32) {
        const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(current.get()));
        // The value length is in bytes and an atom takes four, so 12 bytes hold 3 atoms.
        for (int i = 0; i < xcb_get_property_value_length(current.get()) / 4; ++i)
            if (atoms[i] == skipTaskBar)
                return;
    }
    // Appending keeps the other states in the list, which a replace would wipe out. XCB buffers
    // requests, hence the flush.
    xcb_change_property(connection, XCB_PROP_MODE_APPEND, id, state, XCB_ATOM_ATOM, 32, 1, &skipTaskBar);
    xcb_flush(connection);
}
