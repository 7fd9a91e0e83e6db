#pragma once
// The calculator's face on its form: the background picture and the display box painted by the
// form, the labels and the 25 keys as child windows, each placed and scaled from the face's
// layout, and the display and the memory indicator kept in place as their texts change.

#include "FaceFonts.h"
#include "FaceLabel.h"
#include "Picture.h"
#include "Scale.h"
#include "SpeedButton.h"

#include <windows.h>

#include <array>
#include <memory>
#include <string>
#include <string_view>

class CalculatorFace {
public:
    // Builds the controls on 'form', in the order they are painted.
    explicit CalculatorFace(HWND form);
    ~CalculatorFace();
    CalculatorFace(const CalculatorFace&) = delete;
    CalculatorFace& operator=(const CalculatorFace&) = delete;

    // Fonts, places and the picture for the form's current screen.
    void ApplyScale(Scale scale);
    Scale CurrentScale() const { return Current; }

    // The background and the display box, as the form paints them below its controls.
    void PaintBackground(HDC dc) const;

    // After the text is set, screen readers hear of it.
    void ShowDisplay(const std::string& text);
    void ShowIndicator(std::string_view text);

    const std::wstring& DisplayText() const { return Label1.Caption(); }

    const std::wstring& LinkAddress() const { return Label2.Caption(); }

private:
    struct LabelOfLayout {
        FaceLabel& Label;
        const Face::Control& Control;
    };
    // Each label with the place and look the layout gives it.
    std::array<LabelOfLayout, 4> Labels();
    void PlaceDisplay();
    void PlaceSizedToText(FaceLabel& label, const Face::Control& control);

    HWND Form;
    Scale Current{0};
    std::unique_ptr<FaceFonts> Fonts;
    Picture Background;
    HBITMAP BackgroundBitmap = nullptr;
    FaceLabel Label1; // the display
    FaceLabel Label2; // the web link
    FaceLabel Label3; // the slogan
    FaceLabel Label4; // the memory indicator
    std::array<std::unique_ptr<SpeedButton>, 25> SpeedButtons; // SpeedButtons[n - 1] is SpeedButton<n>
    HWND Hint = nullptr; // Label2's tool tip
};
