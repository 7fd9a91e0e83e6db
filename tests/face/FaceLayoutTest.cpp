#include "FaceLayout.h"
#include "FaceTexts.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using Face::Rect;

bool Overlap(const Rect& a, const Rect& b)
{
    return a.Left < b.Right() && b.Left < a.Right() && a.Top < b.Bottom() && b.Top < a.Bottom();
}

bool Inside(const Rect& inner, const Rect& outer)
{
    return inner.Left >= outer.Left && inner.Top >= outer.Top && inner.Right() <= outer.Right() &&
           inner.Bottom() <= outer.Bottom();
}

std::string Describe(const Rect& r)
{
    return std::to_string(r.Left) + "," + std::to_string(r.Top) + " " + std::to_string(r.Width) + "x" +
           std::to_string(r.Height);
}

// The keys' places in reading order.
std::vector<Rect> KeyPlaces()
{
    std::vector<Rect> places;
    for (int index = 0; index < Face::Form1::Keys.Columns * Face::Form1::Keys.Rows; ++index)
        places.push_back(Face::Form1::Keys.Place(index));
    return places;
}

} // namespace

TEST(FaceLayout, NamesAreUniqueWithinEachForm)
{
    std::set<std::string_view> form1;
    for (const Face::Control& control : Face::Form1::Controls)
        EXPECT_TRUE(form1.insert(control.Name).second) << control.Name << " twice on TForm1";
    EXPECT_FALSE(form1.count(Face::Form1::Keys.NamePrefix)) << "a control is named like the keys";
    std::set<std::string_view> form2;
    for (const Face::Control& control : Face::Form2::Controls)
        EXPECT_TRUE(form2.insert(control.Name).second) << control.Name << " twice on TForm2";
}

// Each of these pairs must not share a pixel: a control painted later would hide the other.
TEST(FaceLayout, ControlsKeepOutOfEachOthersPlace)
{
    namespace F1 = Face::Form1;
    namespace F2 = Face::Form2;
    const Rect keys = F1::Keys.Bounds();
    const struct {
        const char* what;
        Rect a, b;
    } apart[] = {
        {"the slogan and the display box", F1::Label3.Place, F1::Shape1.Place},
        {"the display box and the keys", F1::Shape1.Place, keys},
        {"the slogan and the keys", F1::Label3.Place, keys},
        // The link's height is its text's: its top alone must clear the keys.
        {"the keys and the link", keys, {F1::Label2.Place.Left, F1::Label2.Place.Top, 1, 1}},
        {"the logo and the heading", F2::Image1.Place, {F2::Label1.Place.Left, F2::Label1.Place.Top, 1, 1}},
        {"the notice and the OK button", {F2::Label3.Place.Left, F2::Label3.Place.Top, 1, 13}, F2::BitBtn1.Place},
    };
    for (const auto& pair : apart)
        EXPECT_FALSE(Overlap(pair.a, pair.b)) << pair.what << ": " << Describe(pair.a) << " and " << Describe(pair.b);

    const std::vector<Rect> places = KeyPlaces();
    for (std::size_t i = 0; i < places.size(); ++i)
        for (std::size_t j = i + 1; j < places.size(); ++j)
            EXPECT_FALSE(Overlap(places[i], places[j])) << "keys " << i << " and " << j;
}

// The display and the memory indicator start inside the white box, and the display ends there.
TEST(FaceLayout, DisplayAndIndicatorSitInTheDisplayBox)
{
    namespace F1 = Face::Form1;
    const Rect box = F1::Shape1.Place;
    for (const Face::Control* control : {&F1::Label1, &F1::Label4})
        EXPECT_TRUE(Inside({control->Place.Left, control->Place.Top, 1, 1}, box))
            << control->Name << " at " << Describe(control->Place) << ", the box at " << Describe(box);
    EXPECT_GT(F1::DisplayRightEdge, F1::Label4.Place.Left);
    EXPECT_LT(F1::DisplayRightEdge, box.Right());
    // The design caption ends at the right edge, on the display font's grid.
    EXPECT_EQ(F1::Label1.Place.Left + static_cast<int>(F1::Label1.Caption.size()) * Face::FontOf(F1::Label1.Font).CharAdvance,
              F1::DisplayRightEdge);
}

// WM_SYSCOMMAND's handler compares the command with its low four bits cleared; the menu gets the
// commands one after the other below the separator.
TEST(FaceTexts, WindowMenuCommandsAreReachable)
{
    std::set<unsigned> seen;
    int position = Face::SystemMenuSeparatorPosition;
    for (const Face::MenuCommand& command : Face::SystemMenuCommands) {
        EXPECT_EQ(command.Command & 0xFu, 0u) << command.Text;
        EXPECT_GE(command.Command, 0xF000u) << command.Text << ": not a window-menu command";
        EXPECT_TRUE(seen.insert(command.Command).second) << command.Text << ": its number is taken";
        EXPECT_EQ(command.Position, ++position) << command.Text;
        EXPECT_NE(command.Text.find('&'), std::string_view::npos) << command.Text << " has no access key";
    }
}

TEST(FaceTexts, TrayTipFitsItsField)
{
    EXPECT_LE(Face::ApplicationTitle.size(), 63u);
}
