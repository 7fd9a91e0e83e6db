#pragma once

#include <QWidget>

// A rectangle shape in its default look: white fill inside a black one-pixel frame.
class TShape : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent* event) override;
};
