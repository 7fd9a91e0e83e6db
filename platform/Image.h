#pragma once

#include <QImage>
#include <QWidget>

// A picture box: draws its picture at the top-left corner, or stretched over the whole control.
// Without a picture (a corrupt or missing file) it paints the button-face colour, so the
// controls on top stay usable.
class TImage : public QWidget {
public:
    explicit TImage(QWidget* parent, bool stretch);

    void SetPicture(const QImage& picture);
    const QImage& Picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
    bool stretch_;
};
