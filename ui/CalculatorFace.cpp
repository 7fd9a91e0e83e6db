#include "CalculatorFace.h"

#include "Keypad.h"
#include "Settings.h"
#include "platform/controls/KeyButton.h"
#include "platform/controls/LinkLabel.h"
#include "platform/controls/PictureBox.h"
#include "platform/desktop/AccessibleDisplay.h"
#include "platform/drawing/Fonts.h"
#include "platform/drawing/JpegImage.h"

#include <QFrame>
#include <QLabel>

namespace {

const QColor Navy(0x00, 0x00, 0x80);

constexpr int KeypadLeft = 40;
constexpr int KeypadTop = 152;
constexpr int KeypadColumnStep = 40;
constexpr int KeypadRowStep = 32;
constexpr QSize KeySize(33, 25);

template <typename Label = QLabel>
Label* MakeLabel(QWidget* parent, const QString& caption, const QFont& font, const QPoint& at)
{
    auto* label = new Label(caption, parent);
    label->setFont(font);
    label->setAttribute(Qt::WA_TranslucentBackground);
    // Sized by Finish(); with a size of its own Qt does not measure the text when it shows it.
    label->setGeometry(QRect(at, QSize()));
    return label;
}

void SetTextColour(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

QString FromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

CalculatorFace::CalculatorFace(QWidget* client)
{
    client->setFont(fontFor(FontRole::Face));

    Image1 = new PictureBox(client, /*stretch=*/true);
    Image1->setGeometry(client->rect());

    // White inside a black one-pixel frame.
    Shape1 = new QFrame(client);
    Shape1->setGeometry(40, 112, 193, 25);
    Shape1->setFrameStyle(QFrame::Box | QFrame::Plain);
    Shape1->setAutoFillBackground(true);
    QPalette shape = Shape1->palette();
    shape.setColor(QPalette::Window, Qt::white);
    shape.setColor(QPalette::WindowText, Qt::black);
    Shape1->setPalette(shape);

    Label1 = MakeLabel(client, QStringLiteral("          0"), QFont(), QPoint(136, 118));
    Label1->setAlignment(Qt::AlignRight | Qt::AlignTop);
    makeAccessibleDisplay(Label1, QStringLiteral("Anzeige"));
    SetTextColour(Label1, Qt::black);

    Label2 = MakeLabel<LinkLabel>(client, QString::fromUtf8(Face::WebAddress), fontFor(FontRole::Link), QPoint(88, 320));
    Label2->setToolTip(QStringLiteral("VALKARO - Mit uns können Sie rechnen!"));
    SetTextColour(Label2, Qt::white);

    Label3 = MakeLabel(client, QStringLiteral("... mit uns können Sie rechnen ..."), fontFor(FontRole::FaceBold),
                       QPoint(40, 80));
    Label3->setFixedSize(191, 13);
    SetTextColour(Label3, Navy);

    Label4 = MakeLabel(client, QString(), QFont(), QPoint(48, 118));
    Label4->setAccessibleName(QStringLiteral("Speicher leer"));

    for (std::size_t i = 0; i < Keypad.size(); ++i) {
        const KeypadButton& key = Keypad[i];
        auto* button = new KeyButton(FromUtf8(key.Caption), client);
        const int column = static_cast<int>(i) % KeypadColumns;
        const int row = static_cast<int>(i) / KeypadColumns;
        button->setGeometry(QRect(QPoint(KeypadLeft + column * KeypadColumnStep, KeypadTop + row * KeypadRowStep), KeySize));
        button->setAccessibleName(FromUtf8(key.SpokenName));
        button->setObjectName(QStringLiteral("SpeedButton%1").arg(key.Number));
        SpeedButtons[static_cast<std::size_t>(key.Number - 1)] = button;
    }

    Image1->setObjectName(QStringLiteral("Image1"));
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2->setObjectName(QStringLiteral("Label2"));
    Label3->setObjectName(QStringLiteral("Label3"));
    Label4->setObjectName(QStringLiteral("Label4"));
}

void CalculatorFace::Finish()
{
    if (Finished)
        return;
    Finished = true;
    Image1->setPicture(loadJpeg(QStringLiteral(":/background.jpg")));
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
    displayChanged(Label1);
}

void CalculatorFace::PlaceDisplay()
{
    Label1->adjustSize();
    Label1->move(DisplayRightEdge - Label1->width(), Label1->y());
}

void CalculatorFace::ShowIndicator(std::string_view text)
{
    Label4->setText(FromUtf8(text));
    if (Finished)
        Label4->adjustSize();
    // What a screen reader reads for the "M" (a change tells it).
    const QString memory = text.empty() ? QStringLiteral("Speicher leer") : QStringLiteral("Speicher belegt");
    if (Label4->accessibleName() != memory)
        Label4->setAccessibleName(memory);
}
