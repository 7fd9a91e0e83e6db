#pragma once

#include <QObject>
#include <QPoint>

class QWidget;

// "Verschieben" from the window menu: the arrow keys move the window (Ctrl
// for single pixels), so does the mouse; Enter or a click ends the move,
// Escape puts the window back. Works with or without a window manager.
class TKeyboardMove : public QObject {
public:
    explicit TKeyboardMove(QWidget* window);

    void Start();
    bool IsActive() const { return active_; }

    static constexpr int Step = 8;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Finish(bool keepPosition);

    QWidget* window_;
    bool active_ = false;
    QPoint startPos_;
    QPoint lastMouse_; // global
};
