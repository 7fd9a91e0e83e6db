#pragma once

#include <QPoint>
#include <QWidget>

class QAbstractButton;

// The caption row of our frameless windows: the application icon (left click:
// window menu), the caption (drag: move the window), and the minimize and
// close boxes. It reports what was asked for; the frame decides.
class TTitleBar : public QWidget {
    Q_OBJECT
public:
    TTitleBar(bool minimizeBox, QWidget* parent);

    // Where the window menu opens: under the icon, at the bottom-left corner.
    QPoint MenuAnchor() const;

    QRect IconRect() const;
    QAbstractButton* MinimizeButton() const { return minimizeButton_; }
    QAbstractButton* CloseButton() const { return closeButton_; }

signals:
    void SystemMenuRequested(const QPoint& globalPos);
    void MinimizeClicked();
    void CloseClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QAbstractButton* minimizeButton_ = nullptr;
    QAbstractButton* closeButton_;
    bool dragging_ = false;
    QPoint dragOffset_; // pointer position relative to the window's corner
};
