#pragma once

#include <QPoint>
#include <QString>
#include <QWidget>

class QAbstractButton;

// The caption row of our frameless windows: the application icon (left click:
// window menu), the caption (drag: move the window), and the minimize and
// close boxes. It reports what was asked for; the frame decides.
class TitleBar : public QWidget {
    Q_OBJECT
public:
    TitleBar(const QString& caption, bool minimizeBox, QWidget* parent);

    const QString& caption() const { return caption_; }

    // Where the window menu opens: under the icon, at the bottom-left corner.
    QPoint menuAnchor() const;

    QAbstractButton* iconButton() const { return iconButton_; }
    QAbstractButton* minimizeButton() const { return minimizeButton_; }
    QAbstractButton* closeButton() const { return closeButton_; }

signals:
    void windowMenuRequested(const QPoint& globalPos);
    void minimizeClicked();
    void closeClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QString caption_;
    QAbstractButton* iconButton_;
    QAbstractButton* minimizeButton_ = nullptr;
    QAbstractButton* closeButton_;
    bool dragging_ = false;
    QPoint dragOffset_; // pointer position relative to the window's corner
};
