#pragma once

#include <QObject>
#include <QPoint>

class QWidget;

// "Verschieben" from the window menu: the arrow keys move the window (Ctrl
// for single pixels), so does the mouse; Enter or a click ends the move,
// Escape puts the window back. Works with or without a window manager.
class KeyboardMove : public QObject {
    Q_OBJECT
public:
    explicit KeyboardMove(QWidget* window);

    void start();

    static constexpr int arrowStep = 8; // pixels per arrow key; with Ctrl, 1

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void finish(bool keepPosition);

    QWidget* window_;
    bool active_ = false;
    QPoint startPos_;
    QPoint lastMouse_; // global
};
