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
