#pragma once

#include <QPushButton>

// The standard OK button: caption "OK" with a green check-mark glyph, drawn here so that it
// looks the same whatever icon theme the desktop has.
class OkButton : public QPushButton {
    Q_OBJECT
public:
    explicit OkButton(QWidget* parent);
};
