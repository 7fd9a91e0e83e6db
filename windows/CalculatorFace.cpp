#include "CalculatorFace.h"

#include "ControlIds.h"
#include "FaceLayout.h"
#include "Keypad.h"
#include "Resources.h"
#include "Text.h"

#include <commctrl.h>

#include <utility>

namespace {

namespace Layout = Face::Form1;

COLORREF TextColourOf(const Face::Control& control)
{
    return control.Text ? ColourOf(*control.Text) : GetSysColor(COLOR_WINDOWTEXT);
}

// The name a screen reader reads for the display: what it is, then what it shows, so that each
// change of its name carries the new result.
std::wstring DisplayName(const std::wstring& shown)
{
    return Widen(Layout::Label1.AccessibleName) + L" " + shown;
}

std::wstring MemoryName(std::string_view indicator)
{
    return Widen(indicator.empty() ? Layout::MemoryEmptyName : Layout::MemoryInUseName);
}

} // namespace

CalculatorFace::CalculatorFace(HWND form)
    : Form(form),
      Background(DecodeJpeg(ResourceBytes(IDR_BACKGROUND_JPEG))),
      Label1(form, IdLabel1, Widen(Layout::Label1.Caption)),
      Label2(form, IdLabel2, Widen(Layout::Label2.Caption)),
      Label3(form, IdLabel3, Widen(Layout::Label3.Caption)),
      Label4(form, IdLabel4, Widen(Layout::Label4.Caption))
{
    Label1.SetAccessibleName(DisplayName(Label1.Caption()));
    Label4.SetAccessibleName(MemoryName(Layout::Label4.Caption));
    for (const auto& [label, control] : Labels()) {
        label.SetTextColour(TextColourOf(control));
        if (control.Fill)
            label.SetFill(ColourOf(*control.Fill));
    }
    Label2.SetHandCursor();

    for (std::size_t i = 0; i < Keypad.size(); ++i) {
        const auto& key = Keypad[i];
        SpeedButtons[static_cast<std::size_t>(key.Number - 1)] =
            std::make_unique<SpeedButton>(form, key.Number, Widen(key.Caption), Widen(key.SpokenName));
    }

    // Owned by no window: a topmost window the form owns would take the form's place whenever
    // the form goes back on top after the Info dialog, and Wine then leaves the form below it.
    Hint = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                           CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
    std::wstring hint = Widen(Layout::Label2.Hint);
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = form;
    tool.uId = reinterpret_cast<UINT_PTR>(this->Label2.Handle());
    tool.lpszText = hint.data();
    SendMessageW(Hint, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

CalculatorFace::~CalculatorFace()
{
    DestroyWindow(Hint);
    if (BackgroundBitmap)
        DeleteObject(BackgroundBitmap);
}

void CalculatorFace::ApplyScale(Scale scale)
{
    if (scale == Current)
        return;
    Current = scale;
    // The old fonts go once every control has its new one.
    const std::unique_ptr<FaceFonts> previousFonts = std::exchange(Fonts, std::make_unique<FaceFonts>(scale));

    const RECT picture = scale(Layout::Image1.Place);
    if (BackgroundBitmap)
        DeleteObject(BackgroundBitmap);
    BackgroundBitmap = MakeBitmap(ScaledPicture(Background, picture.right - picture.left, picture.bottom - picture.top));

    for (const auto& [label, control] : Labels()) {
        label.SetFont((*Fonts)[control.Font]);
        if (control.Place.SizedToText())
            PlaceSizedToText(label, control);
        else
            label.SetBounds(scale(control.Place));
    }
    PlaceDisplay();

    for (std::size_t i = 0; i < Keypad.size(); ++i) {
        SpeedButton& button = *SpeedButtons[static_cast<std::size_t>(Keypad[i].Number - 1)];
        button.SetFont((*Fonts)[Layout::Keys.Font]);
        button.SetBounds(scale(Layout::Keys.Place(static_cast<int>(i))));
    }
    InvalidateRect(Form, nullptr, TRUE);
}

std::array<CalculatorFace::LabelOfLayout, 4> CalculatorFace::Labels()
{
    return {{{Label1, Layout::Label1}, {Label2, Layout::Label2}, {Label3, Layout::Label3}, {Label4, Layout::Label4}}};
}

void CalculatorFace::PaintBackground(HDC dc) const
{
    RECT client{};
    GetClientRect(Form, &client);
    if (BackgroundBitmap) {
        const HDC source = CreateCompatibleDC(dc);
        const HGDIOBJ previous = SelectObject(source, BackgroundBitmap);
        BitBlt(dc, 0, 0, client.right, client.bottom, source, 0, 0, SRCCOPY);
        SelectObject(source, previous);
        DeleteDC(source);
    } else {
        FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    }
    // The display box: its fill inside its frame, one pixel wide at 96 dpi and scaled with the
    // rest of the face.
    const RECT box = Current(Layout::Shape1.Place);
    const HBRUSH frame = CreateSolidBrush(ColourOf(*Layout::Shape1.Frame));
    FillRect(dc, &box, frame);
    DeleteObject(frame);
    const int width = Current(1);
    const RECT inside{box.left + width, box.top + width, box.right - width, box.bottom - width};
    const HBRUSH fill = CreateSolidBrush(ColourOf(*Layout::Shape1.Fill));
    FillRect(dc, &inside, fill);
    DeleteObject(fill);
}

void CalculatorFace::PlaceSizedToText(FaceLabel& label, const Face::Control& control)
{
    const SIZE text = label.TextSize();
    const int left = Current(control.Place.Left);
    const int top = Current(control.Place.Top);
    label.SetBounds({left, top, left + text.cx, top + text.cy});
}

// Sized to its text, the display keeps its right edge: longer texts grow to the left.
void CalculatorFace::PlaceDisplay()
{
    const SIZE text = Label1.TextSize();
    const int right = Current(Layout::DisplayRightEdge);
    const int top = Current(Layout::Label1.Place.Top);
    Label1.SetBounds({right - text.cx, top, right, top + text.cy});
}

void CalculatorFace::ShowDisplay(const std::string& text)
{
    const std::wstring shown = Widen(text);
    if (shown == Label1.Caption())
        return;
    Label1.SetCaption(shown);
    if (Fonts)
        PlaceDisplay();
    Label1.SetAccessibleName(DisplayName(shown));
    NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, Label1.Handle(), OBJID_CLIENT, CHILDID_SELF);
}

void CalculatorFace::ShowIndicator(std::string_view text)
{
    const std::wstring shown = Widen(text);
    if (shown == Label4.Caption())
        return;
    Label4.SetCaption(shown);
    if (Fonts)
        PlaceSizedToText(Label4, Layout::Label4);
    Label4.SetAccessibleName(MemoryName(text));
    NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, Label4.Handle(), OBJID_CLIENT, CHILDID_SELF);
}
