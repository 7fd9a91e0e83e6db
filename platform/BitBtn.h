#pragma once

#include <QPushButton>

// The standard OK button: caption "OK" with a green check-mark glyph, drawn here so that it
// looks the same whatever icon theme the desktop has.
class TBitBtn : public QPushButton {
public:
    explicit TBitBtn(QWidget* parent);
};
