#pragma once
// An X tray that a test plays: it owns the tray selection as a tray host does, and takes no
// icon in. Xlib's macros (None, KeyPress, ...) clash with Qt's names: include it last.

#include <X11/Xlib.h>
#undef Bool // Xlib's, in the way of Qt's QMetaType::Bool

#include <utility>

class FakeXTray {
public:
    FakeXTray() : display_(XOpenDisplay(nullptr))
    {
        const Window root = DefaultRootWindow(display_);
        window_ = XCreateSimpleWindow(display_, root, 0, 0, 1, 1, 0, 0, 0);
        const Atom selection = XInternAtom(display_, "_NET_SYSTEM_TRAY_S0", False);
        XSetSelectionOwner(display_, selection, window_, CurrentTime);
        XEvent manager{};
        manager.xclient.type = ClientMessage;
        manager.xclient.window = root;
        manager.xclient.message_type = XInternAtom(display_, "MANAGER", False);
        manager.xclient.format = 32;
        manager.xclient.data.l[0] = CurrentTime;
        manager.xclient.data.l[1] = static_cast<long>(selection);
        manager.xclient.data.l[2] = static_cast<long>(window_);
        XSendEvent(display_, root, False, StructureNotifyMask, &manager);
        XFlush(display_);
    }
    ~FakeXTray()
    {
        vanish();
        XCloseDisplay(display_);
    }

    // As when the panel crashes.
    void vanish()
    {
        if (window_)
            XDestroyWindow(display_, std::exchange(window_, 0));
        XFlush(display_);
    }

private:
    Display* display_;
    Window window_ = 0;
};

