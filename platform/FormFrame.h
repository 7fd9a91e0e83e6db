#pragma once

#include <QString>
#include <QWidget>

#include <cstdint>
#include <memory>

class TKeyboardMove;
class TSystemMenu;
class TTitleBar;

// Base of the program's top-level windows: a fixed-size, frameless window
// that draws its own title bar and keeps the window menu the forms extend.
//
// All of a form's controls go into ClientArea(), placed in client
// coordinates; the client area is exactly clientWidth x clientHeight, below
// the title bar and inside a 1 px border.
class TFormFrame : public QWidget {
    Q_OBJECT
public:
    TFormFrame(const QString& caption, int clientWidth, int clientHeight, bool stayOnTop,
               bool minimizeBox, QWidget* parent = nullptr);
    ~TFormFrame() override;

    static constexpr int TitleBarHeight = 24;
    static constexpr int BorderWidth = 1;

    QWidget* ClientArea() const { return clientArea_; }
    // The text of the title bar. The window title, which task bars and window lists show,
    // starts out the same and may be set apart from it.
    const QString& Caption() const { return caption_; }
    TTitleBar* TitleBar() const { return titleBar_; }
    TSystemMenu* SystemMenu() const { return systemMenu_.get(); }

    // Opens the window menu under the icon (also bound to Alt+Space).
    void ShowSystemMenu();

    // What choosing a window-menu item does, also used by the minimize and
    // close boxes and Alt+F4: the frame's own handling of the standard
    // commands first (SC_MINIMIZE, SC_CLOSE, SC_MOVE, SC_RESTORE), then
    // WMSysCommand, so a form sees every command, its own ids included.
    void SysCommand(unsigned commandWord);

    // Delivers a window message the desktop layer sends to the form (the tray icon's
    // callback, say). Does nothing by default.
    virtual void WndProc(unsigned message, std::uintptr_t wParam, std::intptr_t lParam);

protected:
    // Override to handle the items a form inserted. Does nothing by default.
    virtual void WMSysCommand(unsigned commandWord);

    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void ShowSystemMenuAt(const QPoint& globalPos);

    QString caption_;
    bool minimizeBox_;
    TTitleBar* titleBar_;
    QWidget* clientArea_;
    std::unique_ptr<TSystemMenu> systemMenu_;
    TKeyboardMove* keyboardMove_;
};
