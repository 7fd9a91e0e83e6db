#pragma once

#include <QByteArray>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

// An xcb reply, freed with the C library's free as xcb asks.
template <typename Reply>
using XcbReply = std::unique_ptr<Reply, decltype(&free)>;

// The application's X connection, or null when it does not run on X.
xcb_connection_t* xcbConnection();

// The atom of that name (created if new), or XCB_ATOM_NONE when the server does not answer.
xcb_atom_t internAtom(xcb_connection_t* connection, const QByteArray& name);
