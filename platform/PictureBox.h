#pragma once

#include <QImage>
#include <QWidget>

// A picture box: draws its picture at the top-left corner, or stretched over the whole control.
// Without a picture (a corrupt or missing file) it paints the button-face colour, so the
// controls on top stay usable.
class PictureBox : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent, bool stretch);

    void setPicture(const QImage& picture);
    const QImage& picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
    bool stretch_;
};
