#pragma once
// The calculator's face, built as a designer form is from the face's layout (Face::Form1): the
// background picture, the display box with the display and the memory indicator, the slogan,
// the web link and the keypad, each in its place on the form's client area, and the display
// and the indicator kept in place as their texts change. The form that holds it keeps it
// private and wires its controls.

#include <array>
#include <string>
#include <string_view>

class KeyButton;
class LinkLabel;
class PictureBox;
class QFrame;
class QLabel;
class QWidget;

class CalculatorFace {
public:
    // Builds the controls on 'client', in the order they are painted, each with its name as its
    // object name.
    explicit CalculatorFace(QWidget* client);
    CalculatorFace(const CalculatorFace&) = delete;
    CalculatorFace& operator=(const CalculatorFace&) = delete;

    // Decodes the background and measures the texts. Until then the labels are placed but not
    // sized: the window can map without waiting for the picture or the font database.
    void Finish();
    bool IsFinished() const { return Finished; }

    void ShowDisplay(const std::string& text);
    void ShowIndicator(std::string_view text);

    KeyButton* SpeedButton(int number) const { return SpeedButtons.at(static_cast<std::size_t>(number - 1)); }

    PictureBox* Image1 = nullptr;
    QFrame* Shape1 = nullptr;
    QLabel* Label1 = nullptr; // the display
    LinkLabel* Label2 = nullptr; // the web link
    QLabel* Label3 = nullptr; // the slogan
    QLabel* Label4 = nullptr; // the memory indicator

private:
    // Sizes the display to its text, at its right edge.
    void PlaceDisplay();

    std::array<KeyButton*, 25> SpeedButtons{}; // SpeedButtons[n - 1] is SpeedButton<n>
    bool Finished = false;
};
