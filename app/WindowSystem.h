#pragma once
// Which of Qt's window systems the calculator runs on.

// Made before the QApplication, gone after it: picks the window system through
// QT_QPA_PLATFORM, then takes the pick out of the environment again, so that the programs the
// calculator starts (the browser, the mail program) choose their own.
//
// An X server wins wherever there is one, XWayland in a Wayland session included: only there
// can a window ask to stay on top of the others, which the calculator always does. Native
// Wayland is for sessions without an X server. A QT_QPA_PLATFORM the user set stands.
class WindowSystemChoice {
public:
    WindowSystemChoice();
    ~WindowSystemChoice();
    WindowSystemChoice(const WindowSystemChoice&) = delete;
    WindowSystemChoice& operator=(const WindowSystemChoice&) = delete;

private:
    bool chosen_ = false;
};

class QString;

// Whether there is a window system to connect to: an X display (DISPLAY or -display) or a
// Wayland compositor (WAYLAND_DISPLAY, or the default socket), for whichever of the two the
// platform names (-platform, else QT_QPA_PLATFORM, else either). Another platform (offscreen,
// vnc, eglfs, ...) is Qt's to judge: true. Without a window system Qt ends the program with
// an abort after its plugin messages; the caller can say so in plain words instead.
bool WindowSystemReachable(const QString& platformArgument, const QString& displayArgument);

// Made before the QApplication, gone after it: when Qt cannot connect to the window system
// it picked (a DISPLAY whose X server is gone, a compositor that stopped), it ends the program
// with a fatal message and an abort, after its plugin messages. Meanwhile that fatal message
// becomes one line of ours and the exit status given here; every other message passes as it
// would without this.
class WindowSystemFailureExit {
public:
    explicit WindowSystemFailureExit(int exitStatus);
    ~WindowSystemFailureExit();
    WindowSystemFailureExit(const WindowSystemFailureExit&) = delete;
    WindowSystemFailureExit& operator=(const WindowSystemFailureExit&) = delete;
};
