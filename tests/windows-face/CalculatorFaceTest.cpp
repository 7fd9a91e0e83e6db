// The calculator's face on a hidden form, at the scales Windows offers: where each control
// stands, that no caption is cut off, and what a screen reader reads and hears.
#include "CalculatorFace.h"
#include "ControlIds.h"
#include "FaceFonts.h"
#include "FaceLayout.h"
#include "Keypad.h"
#include "Text.h"

#include <gtest/gtest.h>
#include <oleacc.h>

#include <string>
#include <vector>

namespace {

namespace Layout = Face::Form1;

constexpr UINT Scales[] = {96, 120, 144, 192}; // 100 %, 125 %, 150 %, 200 %

std::string Describe(const RECT& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + " - " + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

// A hidden top-level window for the face to stand on.
class Form {
public:
    Form()
    {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = DefWindowProcW;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"FaceTestForm";
        RegisterClassExW(&windowClass);
        Window = CreateWindowExW(0, L"FaceTestForm", L"", WS_OVERLAPPEDWINDOW, 0, 0, 600, 800, nullptr, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
    }
    ~Form() { DestroyWindow(Window); }
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    HWND Window;

    HWND Control(int id) const { return GetDlgItem(Window, id); }

    // Where the control stands on the form's client area.
    RECT PlaceOf(int id) const
    {
        RECT place{};
        GetWindowRect(Control(id), &place);
        MapWindowPoints(nullptr, Window, reinterpret_cast<POINT*>(&place), 2);
        return place;
    }
};

SIZE TextSize(const FaceFont& font, const std::wstring& text)
{
    const HDC dc = GetDC(nullptr);
    SIZE size{};
    {
        SelectedFont selected(dc, font);
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc, &metrics);
        GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
        size.cy = metrics.tmHeight;
    }
    ReleaseDC(nullptr, dc);
    return size;
}

std::wstring AccessibleName(HWND window)
{
    IAccessible* object = nullptr;
    if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                          reinterpret_cast<void**>(&object))) ||
        !object)
        return L"(no accessible object)";
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    std::wstring text;
    if (SUCCEEDED(object->get_accName(self, &name)) && name) {
        text.assign(name, SysStringLen(name));
        SysFreeString(name);
    }
    object->Release();
    return text;
}

class CalculatorFaceTest : public ::testing::TestWithParam<UINT> {
protected:
    void SetUp() override
    {
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        ASSERT_NE(form.Window, nullptr) << "no window: Wine needs an X display";
        face.ApplyScale(scale);
    }
    void TearDown() override { CoUninitialize(); }

    Scale scale{GetParam()};
    Form form;
    CalculatorFace face{form.Window};
    FaceFonts fonts{scale};
};

TEST_P(CalculatorFaceTest, KeysStandOnTheScaledGridWithTheirWholeCaptions)
{
    // The frame a raised key draws takes two pixels on each side.
    constexpr int Edge = 2;
    for (std::size_t i = 0; i < Keypad.size(); ++i) {
        const KeypadButton& key = Keypad[i];
        const RECT expected = scale(Layout::Keys.Place(static_cast<int>(i)));
        const RECT seen = form.PlaceOf(key.Number);
        EXPECT_TRUE(EqualRect(&expected, &seen))
            << "SpeedButton" << key.Number << ": expected at " << Describe(expected) << ", seen at " << Describe(seen);
        const SIZE caption = TextSize(fonts[Layout::Keys.Font], Widen(key.Caption));
        EXPECT_LE(caption.cx, seen.right - seen.left - 2 * Edge)
            << "SpeedButton" << key.Number << " \"" << key.Caption << "\" is " << caption.cx << " wide";
        EXPECT_LE(caption.cy, seen.bottom - seen.top - 2 * Edge)
            << "SpeedButton" << key.Number << " \"" << key.Caption << "\" is " << caption.cy << " high";
    }
}

// Each character of the display advances one cell of the scaled grid, and the text ends at the
// display's right edge whatever its length; a usual result stays inside the display box.
TEST_P(CalculatorFaceTest, DisplayGrowsLeftFromItsRightEdgeOnTheGrid)
{
    const struct {
        std::string Text;
        bool FitsTheBox;
    } cases[] = {
        {"0", true},
        {"176366841.428571433", true},
        {"-1234567890123456789012345678901.123", false}, // a recalled huge memory: reaches left
    };
    const int cell = scale(Face::FontOf(Layout::Label1.Font).CharAdvance);
    const RECT box = scale(Layout::Shape1.Place);
    for (const auto& [text, fitsTheBox] : cases) {
        face.ShowDisplay(text);
        const RECT seen = form.PlaceOf(IdLabel1);
        EXPECT_EQ(seen.right, scale(Layout::DisplayRightEdge)) << "\"" << text << "\" at " << Describe(seen);
        EXPECT_EQ(seen.right - seen.left, cell * static_cast<int>(text.size()))
            << "\"" << text << "\" at " << Describe(seen) << ", cells of " << cell;
        EXPECT_GT(seen.top, box.top) << "\"" << text << "\" at " << Describe(seen) << ", box " << Describe(box);
        EXPECT_LT(seen.bottom, box.bottom) << "\"" << text << "\" at " << Describe(seen) << ", box " << Describe(box);
        if (fitsTheBox) {
            EXPECT_GT(seen.left, box.left) << "\"" << text << "\" at " << Describe(seen) << ", box " << Describe(box);
        }
    }
}

TEST_P(CalculatorFaceTest, LabelsShowTheirWholeCaptions)
{
    const struct {
        int Id;
        const Face::Control& Control;
    } labels[] = {{IdLabel2, Layout::Label2}, {IdLabel3, Layout::Label3}};
    for (const auto& [id, control] : labels) {
        const SIZE caption = TextSize(fonts[control.Font], Widen(control.Caption));
        const RECT seen = form.PlaceOf(id);
        EXPECT_EQ(seen.left, scale(control.Place.Left)) << control.Name;
        EXPECT_EQ(seen.top, scale(control.Place.Top)) << control.Name;
        EXPECT_LE(caption.cx, seen.right - seen.left)
            << control.Name << " \"" << control.Caption << "\": " << caption.cx << " wide at " << Describe(seen);
        EXPECT_LE(caption.cy, seen.bottom - seen.top + 1) // a label's last row of leading may go
            << control.Name << " \"" << control.Caption << "\": " << caption.cy << " high at " << Describe(seen);
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, CalculatorFaceTest, ::testing::ValuesIn(Scales),
                         [](const auto& info) { return "Dpi" + std::to_string(info.param); });

class AccessibleFaceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        ASSERT_NE(form.Window, nullptr) << "no window: Wine needs an X display";
        face.ApplyScale(Scale{});
        // As the calculator window starts: the calculator's first display replaces the design's.
        face.ShowDisplay("0");
    }
    void TearDown() override { CoUninitialize(); }

    Form form;
    CalculatorFace face{form.Window};
};

TEST_F(AccessibleFaceTest, EveryControlHasItsGermanName)
{
    for (const KeypadButton& key : Keypad)
        EXPECT_EQ(AccessibleName(form.Control(key.Number)), Widen(key.SpokenName)) << "SpeedButton" << key.Number;
    EXPECT_EQ(AccessibleName(form.Control(IdLabel1)), L"Anzeige 0");
    EXPECT_EQ(AccessibleName(form.Control(IdLabel2)), Widen(Layout::Label2.Caption));
    EXPECT_EQ(AccessibleName(form.Control(IdLabel4)), L"Speicher leer");
    face.ShowIndicator(Layout::MemoryIndicator);
    EXPECT_EQ(AccessibleName(form.Control(IdLabel4)), L"Speicher belegt");
    face.ShowIndicator("");
    EXPECT_EQ(AccessibleName(form.Control(IdLabel4)), L"Speicher leer");
}

// What a screen reader hears: one name change of the display per new text, and when it asks at
// that moment, the new text is there already.
std::vector<std::wstring>* HeardNames = nullptr;

void CALLBACK NameChanged(HWINEVENTHOOK, DWORD, HWND window, LONG object, LONG child, DWORD, DWORD)
{
    if (GetDlgCtrlID(window) != IdLabel1 || object != OBJID_CLIENT || child != CHILDID_SELF)
        return;
    HeardNames->push_back(AccessibleName(window));
}

TEST_F(AccessibleFaceTest, EachNewDisplayIsAnnouncedOnceWithItsText)
{
    std::vector<std::wstring> heard;
    HeardNames = &heard;
    // In context: the reader's callback runs inside NotifyWinEvent, and what it reads then
    // shows whether the text was set before the event was raised.
    const HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_NAMECHANGE, EVENT_OBJECT_NAMECHANGE, GetModuleHandleW(nullptr),
                                               &NameChanged, GetCurrentProcessId(), 0, WINEVENT_INCONTEXT);
    ASSERT_NE(hook, nullptr);
    for (const char* text : {"1", "12", "12", "3", "15"})
        face.ShowDisplay(text);
    UnhookWinEvent(hook);
    HeardNames = nullptr;
    const std::vector<std::wstring> expected{L"Anzeige 1", L"Anzeige 12", L"Anzeige 3", L"Anzeige 15"};
    EXPECT_EQ(heard, expected);
}

} // namespace
