#pragma once

#include <QString>
#include <QWidget>

class KeyboardMove;
class TitleBar;
class WindowMenu;

// Base of the program's top-level windows: a fixed-size, frameless window that draws its own
// title bar and keeps the window menu the forms extend.
//
// The menu's standard items act on the frame itself: Restore, Move, Minimize and Close (Size and
// Maximize stay grey, the size being fixed; Restore and Minimize follow the state the window
// manager reports, which stays normal where it refuses to minimize); the minimize and close boxes and Alt+F4 do what
// their items do. A form connects the items it adds to its own handlers.
//
// All of a form's controls go into clientArea(), placed in client coordinates; the client
// area is exactly clientSize, below the title bar and inside a 1 px border. A form with a
// parent is a dialog of that window (transient for it).
class FormFrame : public QWidget {
    Q_OBJECT
public:
    FormFrame(const QString& caption, QSize clientSize, bool stayOnTop, bool minimizeBox,
              QWidget* parent = nullptr);

    static constexpr int titleBarHeight = 24;
    static constexpr int borderWidth = 1;

    QWidget* clientArea() const { return clientArea_; }
    // The text of the title bar. The window title, which task bars and window lists show,
    // starts out the same and may be set apart from it.
    const QString& caption() const;
    TitleBar* titleBar() const { return titleBar_; }
    WindowMenu* windowMenu() const { return windowMenu_; }

    // Opens the window menu under the icon; bound to Alt+Space, the Menu key and Shift+F10.
    void showWindowMenu();

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void showWindowMenuAt(const QPoint& globalPos);

    bool minimizeBox_;
    TitleBar* titleBar_;
    QWidget* clientArea_;
    WindowMenu* windowMenu_;
    KeyboardMove* keyboardMove_;
};
