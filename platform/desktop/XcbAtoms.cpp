/*
 * Gives the other X11 code its connection and atoms, with null and XCB_ATOM_NONE as the answers to
 * check for.
 */
#include "XcbAtoms.h"

#include <QGuiApplication>

xcb_connection_t* xcbConnection()
{
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t internAtom(xcb_connection_t* connection, const QByteArray& name)
{
    // Waits for the server's reply, so each call costs a round trip.
    const XcbReply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(connection,
                              xcb_intern_atom(connection, false, static_cast<uint16_t>(name.size()), name.constData()),
                              nullptr),
        &free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}
