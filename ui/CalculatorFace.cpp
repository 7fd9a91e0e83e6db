#include "CalculatorFace.h"

#include "FaceLayout.h"
#include "FaceQt.h"
#include "Keypad.h"
#include "platform/controls/KeyButton.h"
#include "platform/controls/LinkLabel.h"
#include "platform/controls/PictureBox.h"
#include "platform/desktop/AccessibleDisplay.h"
#include "platform/drawing/Fonts.h"
#include "platform/drawing/JpegImage.h"

#include <QFrame>
#include <QLabel>

namespace {

namespace Layout = Face::Form1;

static_assert(Layout::Keys.Columns == KeypadColumns &&
              Layout::Keys.Columns * Layout::Keys.Rows == static_cast<int>(std::tuple_size_v<decltype(Keypad)>),
              "the key grid holds the keypad");

void SetTextColour(QWidget* widget, const Face::Control& control)
{
    if (!control.Text)
        return;
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, FaceColour(*control.Text));
    widget->setPalette(palette);
}

// The display's font is made in Finish(): fitting it to its grid measures it, which can wait
// until the window is about to be drawn.
template <typename Label = QLabel>
Label* MakeLabel(QWidget* parent, const Face::Control& control)
{
    auto* label = new Label(FaceText(control.Caption), parent);
    label->setObjectName(FaceText(control.Name));
    label->setFont(control.Font == Face::FontRole::Display ? QFont() : fontFor(control.Font));
    label->setAttribute(Qt::WA_TranslucentBackground);
    SetTextColour(label, control);
    if (!control.Hint.empty())
        label->setToolTip(FaceText(control.Hint));
    if (control.Place.SizedToText()) {
        // Sized by Finish(); with a size of its own Qt does not measure the text when it shows it.
        label->setGeometry(QRect(QPoint(control.Place.Left, control.Place.Top), QSize()));
    } else {
        label->move(control.Place.Left, control.Place.Top);
        label->setFixedSize(control.Place.Width, control.Place.Height);
    }
    return label;
}

} // namespace

CalculatorFace::CalculatorFace(QWidget* client)
{
    client->setFont(fontFor(Layout::Window.Font));

    Image1 = new PictureBox(client, Layout::Image1.Stretch);
    Image1->setObjectName(FaceText(Layout::Image1.Name));
    Image1->setGeometry(FaceRect(Layout::Image1.Place));

    Shape1 = new QFrame(client);
    Shape1->setObjectName(FaceText(Layout::Shape1.Name));
    Shape1->setGeometry(FaceRect(Layout::Shape1.Place));
    Shape1->setFrameStyle(QFrame::Box | QFrame::Plain);
    Shape1->setAutoFillBackground(true);
    QPalette shape = Shape1->palette();
    shape.setColor(QPalette::Window, FaceColour(*Layout::Shape1.Fill));
    shape.setColor(QPalette::WindowText, FaceColour(*Layout::Shape1.Frame));
    Shape1->setPalette(shape);

    Label1 = MakeLabel(client, Layout::Label1);
    Label1->setAlignment(Qt::AlignRight | Qt::AlignTop);
    makeAccessibleDisplay(Label1, FaceText(Layout::Label1.AccessibleName));

    Label2 = MakeLabel<LinkLabel>(client, Layout::Label2);
    Label3 = MakeLabel(client, Layout::Label3);
    Label4 = MakeLabel(client, Layout::Label4);
    Label4->setAccessibleName(FaceText(Layout::Label4.AccessibleName));

    for (std::size_t i = 0; i < Keypad.size(); ++i) {
        const KeypadButton& key = Keypad[i];
        auto* button = new KeyButton(FaceText(key.Caption), client);
        button->setGeometry(FaceRect(Layout::Keys.Place(static_cast<int>(i))));
        button->setAccessibleName(FaceText(key.SpokenName));
        button->setObjectName(FaceText(Layout::Keys.NamePrefix) + QString::number(key.Number));
        SpeedButtons[static_cast<std::size_t>(key.Number - 1)] = button;
    }
}

void CalculatorFace::Finish()
{
    if (Finished)
        return;
    Finished = true;
    Image1->setPicture(loadJpeg(QStringLiteral(":/") + FaceText(Layout::Image1.Picture)));
    const QFont display = fontFor(FontRole::Display);
    Label1->setFont(display);
    Label4->setFont(display);
    Label2->adjustSize();
    Label4->adjustSize();
    PlaceDisplay();
    Label4->setMinimumHeight(Label1->height());
}

void CalculatorFace::ShowDisplay(const std::string& text)
{
    Label1->setText(QString::fromStdString(text));
    if (Finished)
        PlaceDisplay();
    // Comes last, when the label already holds the new text.
    displayChanged(Label1);
}

void CalculatorFace::PlaceDisplay()
{
    Label1->adjustSize();
    Label1->move(Layout::DisplayRightEdge - Label1->width(), Label1->y());
}

void CalculatorFace::ShowIndicator(std::string_view text)
{
    Label4->setText(FaceText(text));
    if (Finished)
        Label4->adjustSize();
    // What a screen reader reads for the "M" (a change tells it).
    const QString memory = FaceText(text.empty() ? Layout::MemoryEmptyName : Layout::MemoryInUseName);
    if (Label4->accessibleName() != memory)
        Label4->setAccessibleName(memory);
}
