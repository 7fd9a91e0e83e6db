#pragma once

#include <QPushButton>

// A raised keypad button that never takes the keyboard focus, so every key reaches the
// window. It acts when the left button is released over it; the second press of a double
// click counts as a press of its own.
class KeyButton : public QPushButton {
    Q_OBJECT
public:
    KeyButton(const QString& caption, QWidget* parent);

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};
