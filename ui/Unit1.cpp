#include "Unit1.h"

#include "CalculatorTray.h"
#include "FaceLayout.h"
#include "FaceQt.h"
#include "Settings.h"
#include "platform/controls/KeyButton.h"
#include "platform/controls/LinkLabel.h"
#include "platform/desktop/Beep.h"
#include "platform/desktop/StayOnTop.h"
#include "platform/frame/WindowMenu.h"
#include "Unit2.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>
#include <QUrl>
#include <QWindow>

#include <utility>

namespace {

constexpr const Face::Form& Layout = Face::Form1::Window;

// The numeric keypad's decimal key types the point whatever character the layout gives it
// ("," on German layouts); the main keyboard's "," does nothing.
bool IsKeypadDecimalKey(const QKeyEvent* event)
{
    return (event->modifiers() & Qt::KeypadModifier) &&
           (event->key() == Qt::Key_Comma || event->key() == Qt::Key_Period);
}

} // namespace

TForm1::TForm1()
    : FormFrame(FaceText(Layout.Caption), {Layout.Client.Width, Layout.Client.Height}, Layout.StayOnTop,
                Layout.MinimizeBox),
      Face(clientArea())
{
    for (const KeypadButton& key : Keypad)
        connect(Face.SpeedButton(key.Number), &QAbstractButton::clicked, this, [this, &key] { Calculator.Press(key); });
    connect(Face.Label2, &LinkLabel::clicked, this, &TForm1::Label2Click);
    FormCreate();
}

void TForm1::FormCreate()
{
    Calculator.OnDisplay = [this](const std::string& text) { Face.ShowDisplay(text); };
    Calculator.OnIndicator = [this](std::string_view text) { Face.ShowIndicator(text); };
    Calculator.OnBeep = [] { beep(); };
    Face.Label2->setCursor(Qt::PointingHandCursor);
    Face.ShowDisplay(Calculator.Display());
    Face.ShowIndicator(Calculator.Indicator());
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
    WindowMenu* menu = windowMenu();
    menu->addSeparator(Face::SystemMenuSeparatorPosition);
    for (const Face::MenuCommand& item : Face::SystemMenuCommands)
        connect(menu->addCommand(item.Position, FaceText(item.Text)), &QAction::triggered, this,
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
    case SC_EMAIL: QDesktopServices::openUrl(QUrl(FaceText(Face::MailScheme) + QString::fromUtf8(Face::ContactAddress))); break;
    case SC_WEB: Label2Click(); break;
    default: break;
    }
}

// The background is decoded and the texts are measured when the window is first exposed, just
// before its first paint: the window maps without waiting for the picture or the font database,
// and is drawn complete all the same.
bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Expose && watched == windowHandle()) {
        watched->removeEventFilter(this);
        Face.Finish();
        // Queued: it comes after the paint this expose starts.
        QTimer::singleShot(0, this, &TForm1::FaceShown);
    }
    return FormFrame::eventFilter(watched, event);
}

void TForm1::showEvent(QShowEvent* event)
{
    if (!Face.IsFinished())
        windowHandle()->installEventFilter(this);
    Tray->WindowShown();
    FormFrame::showEvent(event);
}

// The right button on an icon in an X tray opens its menu, which Qt shows by itself; a
// StatusNotifierItem host without menus of its own asks for it, and it opens where the host
// says, else at the pointer.
void TForm1::WMTrayIcon(QSystemTrayIcon::ActivationReason reason)
{
    if (reason == QSystemTrayIcon::Trigger)
        Anzeigen1Click();
    else if (reason == QSystemTrayIcon::Context)
        Tray->ShowMenu();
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
    QDesktopServices::openUrl(QUrl(QStringLiteral("https://") + Face.Label2->text()));
}

void TForm1::CopyDisplay() const
{
    QApplication::clipboard()->setText(Face.Label1->text());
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
