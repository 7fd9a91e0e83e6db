#pragma once

#include <QLabel>

// A label that acts like a button: clicked() when the left button, pressed on it, is released
// over it. A press released elsewhere does nothing.
class LinkLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool pressed_ = false;
};
