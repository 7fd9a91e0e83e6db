#include "Unit1.h"

#include "CalculatorTray.h"
#include "Settings.h"
#include "platform/AccessibleDisplay.h"
#include "platform/Beep.h"
#include "platform/Fonts.h"
#include "platform/JpegImage.h"
#include "platform/KeyButton.h"
#include "platform/LinkLabel.h"
#include "platform/PictureBox.h"
#include "platform/StayOnTop.h"
#include "platform/WindowMenu.h"
#include "Unit2.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QCursor>
#include <QDesktopServices>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>
#include <QUrl>
#include <QWindow>

#include <utility>

namespace {

constexpr char SansSerif[] = "MS Sans Serif";
constexpr char Fixedsys[] = "Fixedsys";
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
    // Sized by FinishFace(); with a size of its own Qt does not measure the text when it shows it.
    label->setGeometry(QRect(at, QSize()));
    return label;
}

void SetTextColour(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

// The numeric keypad's decimal key types the point whatever character the layout gives it
// ("," on German layouts); the main keyboard's "," does nothing.
bool IsKeypadDecimalKey(const QKeyEvent* event)
{
    return (event->modifiers() & Qt::KeypadModifier) &&
           (event->key() == Qt::Key_Comma || event->key() == Qt::Key_Period);
}

} // namespace

TForm1::TForm1()
    : FormFrame(QStringLiteral("VALKARO-Taschenrechner"), {ClientWidth, ClientHeight}, /*stayOnTop=*/true,
                /*minimizeBox=*/true)
{
    CreateControls();
    FormCreate();
}

void TForm1::CreateControls()
{
    QWidget* client = clientArea();
    client->setFont(platformFont(SansSerif, -11));

    Image1 = new PictureBox(client, /*stretch=*/true);
    Image1->setGeometry(0, 0, ClientWidth, ClientHeight);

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

    Label2 = MakeLabel<LinkLabel>(client, QString::fromUtf8(WebAddress), platformFont(SansSerif, -13, true, true), QPoint(88, 320));
    Label2->setToolTip(QStringLiteral("VALKARO - Mit uns können Sie rechnen!"));
    connect(Label2, &LinkLabel::clicked, this, &TForm1::Label2Click);
    SetTextColour(Label2, Qt::white);

    Label3 = MakeLabel(client, QStringLiteral("... mit uns können Sie rechnen ..."), platformFont(SansSerif, -11, true),
                       QPoint(40, 80));
    Label3->setFixedSize(191, 13);
    SetTextColour(Label3, Navy);

    Label4 = MakeLabel(client, QString(), QFont(), QPoint(48, 118));
    Label4->setAccessibleName(QStringLiteral("Speicher leer"));

    CreateKeypad();
    Image1->setObjectName(QStringLiteral("Image1"));
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2->setObjectName(QStringLiteral("Label2"));
    Label3->setObjectName(QStringLiteral("Label3"));
    Label4->setObjectName(QStringLiteral("Label4"));
}

void TForm1::CreateKeypad()
{
    for (std::size_t i = 0; i < Keypad.size(); ++i) {
        const KeypadButton& key = Keypad[i];
        auto* button = new KeyButton(QString::fromUtf8(key.Caption.data(), static_cast<qsizetype>(key.Caption.size())),
                                     clientArea());
        const int column = static_cast<int>(i) % KeypadColumns;
        const int row = static_cast<int>(i) / KeypadColumns;
        button->setGeometry(QRect(QPoint(KeypadLeft + column * KeypadColumnStep, KeypadTop + row * KeypadRowStep), KeySize));
        button->setAccessibleName(QString::fromUtf8(key.SpokenName.data(), static_cast<qsizetype>(key.SpokenName.size())));
        button->setObjectName(QStringLiteral("SpeedButton%1").arg(key.Number));
        connect(button, &QAbstractButton::clicked, this, [this, &key] { Calculator.Press(key); });
        SpeedButtons[static_cast<std::size_t>(key.Number - 1)] = button;
    }
}

void TForm1::FormCreate()
{
    Calculator.OnDisplay = [this](const std::string& text) { ShowDisplay(text); };
    Calculator.OnIndicator = [this](std::string_view text) { ShowIndicator(text); };
    Calculator.OnBeep = [] { beep(); };
    Label2->setCursor(Qt::PointingHandCursor);
    ShowDisplay(Calculator.Display());
    ShowIndicator(Calculator.Indicator());
    ExtendSystemMenu();
    Tray = new CalculatorTray(this, QApplication::applicationDisplayName(), QApplication::windowIcon());
    connect(Tray, &CalculatorTray::Activated, this, &TForm1::WMTrayIcon);
    connect(Tray->Anzeigen1, &QAction::triggered, this, &TForm1::Anzeigen1Click);
    connect(Tray->beenden1, &QAction::triggered, this, &TForm1::Beenden1Click);
}

TForm1::~TForm1()
{
    FormDestroy();
}

// The tray icon leaves the notification area with the tray.
void TForm1::FormDestroy()
{
    delete std::exchange(Tray, nullptr);
}

// Between the standard items and Close; each item hands its command to WMSysCommand.
void TForm1::ExtendSystemMenu()
{
    const struct {
        int Position;
        unsigned Command;
        const char* Text;
    } items[] = {
        {6, SC_INFO, "&Info ..."},
        {7, SC_WEB, "&Valkaro im WWW"},
        {8, SC_EMAIL, "&E-Mail an VALKARO"},
        {9, SC_TOTRAY, "Send to &Tray"},
    };
    WindowMenu* menu = windowMenu();
    menu->addSeparator(5);
    for (const auto& item : items)
        connect(menu->addCommand(item.Position, QString::fromUtf8(item.Text)), &QAction::triggered, this,
                [this, command = item.Command] { WMSysCommand(command); });
}

void TForm1::WMSysCommand(unsigned command)
{
    switch (command) {
    case SC_TOTRAY: Tray->SendToTray(); break;
    case SC_INFO:
        if (Form2)
            ShowInfoDialog();
        break;
    case SC_EMAIL: QDesktopServices::openUrl(QUrl(QStringLiteral("mailto:") + QString::fromUtf8(ContactAddress))); break;
    case SC_WEB: Label2Click(); break;
    default: break;
    }
}

// The background is decoded and the texts are measured when the window is first exposed, just
// before its first paint: the window maps without waiting for the picture or the font database,
// and is drawn complete all the same.
void TForm1::FinishFace()
{
    if (FaceFinished)
        return;
    FaceFinished = true;
    Image1->setPicture(loadJpeg(QStringLiteral(":/background.jpg")));
    const QFont display = platformFont(Fixedsys, -12);
    Label1->setFont(display);
    Label4->setFont(display);
    Label2->adjustSize();
    ShowDisplay(Calculator.Display());
    ShowIndicator(Calculator.Indicator());
    Label4->setMinimumHeight(Label1->height());
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Expose && watched == windowHandle()) {
        watched->removeEventFilter(this);
        FinishFace();
        // Queued: it comes after the paint this expose starts.
        QTimer::singleShot(0, this, &TForm1::FaceShown);
    }
    return FormFrame::eventFilter(watched, event);
}

void TForm1::showEvent(QShowEvent* event)
{
    if (!FaceFinished)
        windowHandle()->installEventFilter(this);
    Tray->WindowShown();
    FormFrame::showEvent(event);
}

// The right button on an icon in an X tray opens its menu, which Qt shows by itself; a
// StatusNotifierItem host without menus of its own asks for it, and it opens at the pointer.
void TForm1::WMTrayIcon(QSystemTrayIcon::ActivationReason reason)
{
    if (reason == QSystemTrayIcon::Trigger)
        Anzeigen1Click();
    else if (reason == QSystemTrayIcon::Context)
        Tray->ShowMenu(QCursor::pos());
}

void TForm1::Anzeigen1Click()
{
    Tray->BringBack();
}

void TForm1::Beenden1Click()
{
    close();
}

// Closing the calculator window ends the program, also while the Info dialog is open.
void TForm1::closeEvent(QCloseEvent* event)
{
    FormFrame::closeEvent(event);
    if (!event->isAccepted())
        return;
    if (Form2)
        Form2->close();
    QCoreApplication::quit();
}

// Back from the task bar with the Info dialog open: the dialog comes back too, in front, so the
// calculator is never left waiting for a dialog nobody can see.
void TForm1::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::WindowStateChange && !isMinimized() && Form2 && Form2->isVisible())
        ShowInfoDialog();
    FormFrame::changeEvent(event);
}

void TForm1::SetInfoDialog(TForm2* infoDialog)
{
    Form2 = infoDialog;
    connect(infoDialog, &TForm2::Shown, this, &TForm1::Form2Shown);
    connect(infoDialog, &TForm2::Minimized, this, &TForm1::Form2Minimized);
    connect(infoDialog, &TForm2::Closed, this, &TForm1::Form2Closed);
}

// While the dialog is open the calculator stays on top no more, so the dialog lies in front.
void TForm1::Form2Shown()
{
    setStaysOnTop(this, false);
}

// The calculator waits for the dialog, so it goes to the task bar with it, and comes back with
// it (see changeEvent).
void TForm1::Form2Minimized()
{
    if (!isMinimized())
        showMinimized();
}

// On top again, and with the keyboard.
void TForm1::Form2Closed()
{
    setStaysOnTop(this, true);
    if (isVisible())
        activateWindow();
}

// Normal and active, also when it was left minimized. While it is shown the calculator takes
// no input (the dialog is modal for it).
void TForm1::ShowInfoDialog()
{
    Form2->showNormal();
    Form2->raise();
    Form2->activateWindow();
}

void TForm1::ShowIndicator(std::string_view text)
{
    Label4->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    if (FaceFinished)
        Label4->adjustSize();
    // What a screen reader reads for the "M" (a change tells it).
    const QString memory = text.empty() ? QStringLiteral("Speicher leer") : QStringLiteral("Speicher belegt");
    if (Label4->accessibleName() != memory)
        Label4->setAccessibleName(memory);
}

void TForm1::FormKeyPress(char key)
{
    Calculator.PressKey(key);
}

void TForm1::FormKeyDown(Qt::Key key)
{
    if (key == Qt::Key_Backspace)
        Calculator.Backspace();
}

// Also "&Valkaro im WWW". A bare host name opens as a web address.
void TForm1::Label2Click()
{
    QDesktopServices::openUrl(QUrl(QStringLiteral("https://") + Label2->text()));
}

// Long texts grow to the left: the display keeps its right edge.
void TForm1::ShowDisplay(const std::string& text)
{
    Label1->setText(QString::fromStdString(text));
    if (FaceFinished) {
        Label1->adjustSize();
        Label1->move(DisplayRightEdge - Label1->width(), Label1->y());
    }
    displayChanged(Label1);
}

void TForm1::CopyDisplay() const
{
    QApplication::clipboard()->setText(Label1->text());
}

// A number from the clipboard enters as a recalled one does; anything else is refused with
// the error beep and changes nothing.
void TForm1::PasteNumber()
{
    Calculator.Paste(QApplication::clipboard()->text().toStdString());
}

void TForm1::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Copy)) {
        CopyDisplay();
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        PasteNumber();
        return;
    }
    if (IsKeypadDecimalKey(event)) {
        FormKeyPress('.');
        return;
    }
    FormKeyDown(static_cast<Qt::Key>(event->key()));
    const QString text = event->text();
    const bool commandKey = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (!commandKey && text.size() == 1 && text[0].unicode() < 0x80)
        FormKeyPress(static_cast<char>(text[0].unicode()));
    FormFrame::keyPressEvent(event);
}
