/*
 * Appends the skip-taskbar atom to the window's _NET_WM_STATE property, unless the list already
 * holds it.
 */
#include "TaskBarEntry.h"

#include "XcbAtoms.h"

#include <QWidget>

#include <xcb/xcb.h>


void leaveOutOfTaskBar(QWidget* window)
{
    xcb_connection_t* connection = xcbConnection();
    if (!connection || !window->isWindow())
        return;
    // winId() creates the native window when there is none yet, so the property can be set before
    // the first show.
    const auto id = static_cast<xcb_window_t>(window->winId());
    const xcb_atom_t state = internAtom(connection, "_NET_WM_STATE");
    const xcb_atom_t skipTaskBar = internAtom(connection, "_NET_WM_STATE_SKIP_TASKBAR");
    if (state == XCB_ATOM_NONE || skipTaskBar == XCB_ATOM_NONE)
        return;

    const XcbReply<xcb_get_property_reply_t> current(
        xcb_get_property_reply(connection, xcb_get_property(connection, false, id, state, XCB_ATOM_ATOM, 0, 64), nullptr),
        &free);
    if (current && current->format == 32) {
        const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(current.get()));
        // The length is in bytes and an atom takes four: 8 bytes are two atoms.
        for (int i = 0; i < xcb_get_property_value_length(current.get()) / 4; ++i)
            if (atoms[i] == skipTaskBar)
                return;
    }
    // Appending keeps the states already listed; replacing would wipe them.
    xcb_change_property(connection, XCB_PROP_MODE_APPEND, id, state, XCB_ATOM_ATOM, 32, 1, &skipTaskBar);
    xcb_flush(connection);
}
