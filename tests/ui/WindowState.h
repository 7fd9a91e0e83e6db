#pragma once
// The _NET_WM_STATE a window carries on the X server, by the atoms' names, read on a connection
// of its own: what a task bar or a window manager reads, not what Qt believes it wrote.

#include <QStringList>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

inline QStringList NetWmState(const QWindow* window)
{
    const auto free_ = [](void* p) { std::free(p); };
    const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connection(xcb_connect(nullptr, nullptr),
                                                                                &xcb_disconnect);
    const char name[] = "_NET_WM_STATE";
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(free_)> state(
        xcb_intern_atom_reply(connection.get(), xcb_intern_atom(connection.get(), true, sizeof name - 1, name), nullptr),
        free_);
    if (!state || state->atom == XCB_ATOM_NONE)
        return {};
    const std::unique_ptr<xcb_get_property_reply_t, decltype(free_)> property(
        xcb_get_property_reply(connection.get(),
                               xcb_get_property(connection.get(), false, static_cast<xcb_window_t>(window->winId()),
                                                state->atom, XCB_ATOM_ATOM, 0, 64),
                               nullptr),
        free_);
    QStringList names;
    if (!property || property->format != 32)
        return names;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(property.get()));
    for (int i = 0; i < xcb_get_property_value_length(property.get()) / 4; ++i) {
        const std::unique_ptr<xcb_get_atom_name_reply_t, decltype(free_)> atomName(
            xcb_get_atom_name_reply(connection.get(), xcb_get_atom_name(connection.get(), atoms[i]), nullptr), free_);
        if (atomName)
            names.append(QString::fromLatin1(xcb_get_atom_name_name(atomName.get()),
                                             xcb_get_atom_name_name_length(atomName.get())));
    }
    return names;
}
