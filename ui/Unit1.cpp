#include "Unit1.h"

#include "Settings.h"
#include "platform/Beep.h"
#include "platform/Fonts.h"
#include "platform/Image.h"
#include "platform/JpegImage.h"
#include "platform/Shape.h"
#include "platform/ShellExecute.h"
#include "platform/SpeedButton.h"
#include "platform/SystemMenu.h"
#include "platform/VirtualKeys.h"
#include "Unit2.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>

namespace {

constexpr char SansSerif[] = "MS Sans Serif";
constexpr char Fixedsys[] = "Fixedsys";
const QColor Navy(0x00, 0x00, 0x80);

constexpr int KeypadLeft = 40;
constexpr int KeypadTop = 152;
constexpr int KeypadColumnStep = 40;
constexpr int KeypadRowStep = 32;
constexpr QSize KeySize(33, 25);

QLabel* MakeLabel(QWidget* parent, const QString& caption, const QFont& font, const QPoint& at)
{
    auto* label = new QLabel(caption, parent);
    label->setFont(font);
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->move(at);
    label->adjustSize();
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

TForm1::TForm1(TForm2* infoDialog)
    : TFormFrame(QStringLiteral("VALKARO-Taschenrechner"), ClientWidth, ClientHeight, /*stayOnTop=*/true,
                 /*minimizeBox=*/true),
      infoDialog_(infoDialog)
{
    CreateControls();
    FormCreate();
}

void TForm1::CreateControls()
{
    QWidget* client = ClientArea();
    client->setFont(PlatformFont(SansSerif, -11));

    Image1 = new TImage(client, /*stretch=*/true);
    Image1->setGeometry(0, 0, ClientWidth, ClientHeight);
    Image1->SetPicture(LoadJpegResource(QStringLiteral(":/background.jpg")));

    Shape1 = new TShape(client);
    Shape1->setGeometry(40, 112, 193, 25);

    const QFont display = PlatformFont(Fixedsys, -12);
    Label1 = MakeLabel(client, QStringLiteral("          0"), display, QPoint(136, 118));
    Label1->setAlignment(Qt::AlignRight | Qt::AlignTop);
    Label1->setAccessibleName(QStringLiteral("Anzeige"));
    SetTextColour(Label1, Qt::black);

    Label2 = MakeLabel(client, QString::fromUtf8(WebAddress), PlatformFont(SansSerif, -13, true, true), QPoint(88, 320));
    Label2->setToolTip(QStringLiteral("VALKARO - Mit uns können Sie rechnen!"));
    Label2->installEventFilter(this);
    SetTextColour(Label2, Qt::white);

    Label3 = MakeLabel(client, QStringLiteral("... mit uns können Sie rechnen ..."), PlatformFont(SansSerif, -11, true),
                       QPoint(40, 80));
    Label3->setFixedSize(191, 13);
    SetTextColour(Label3, Navy);

    Label4 = MakeLabel(client, QString(), display, QPoint(48, 118));
    Label4->setAccessibleName(QStringLiteral("Speicheranzeige"));
    Label4->setMinimumHeight(Label1->height());

    CreateKeypad();

    PopupMenu1 = new QMenu(this);
    Anzeigen1 = PopupMenu1->addAction(QStringLiteral("Anzeigen"));
    beenden1 = PopupMenu1->addAction(QStringLiteral("Beenden"));
    connect(Anzeigen1, &QAction::triggered, this, &TForm1::Anzeigen1Click);
    connect(beenden1, &QAction::triggered, this, &TForm1::Beenden1Click);
}

void TForm1::CreateKeypad()
{
    for (std::size_t i = 0; i < Keypad.size(); ++i) {
        const KeypadButton& key = Keypad[i];
        auto* button = new TSpeedButton(QString::fromUtf8(key.Caption.data(), static_cast<qsizetype>(key.Caption.size())),
                                        ClientArea());
        const int column = static_cast<int>(i) % KeypadColumns;
        const int row = static_cast<int>(i) / KeypadColumns;
        button->setGeometry(QRect(QPoint(KeypadLeft + column * KeypadColumnStep, KeypadTop + row * KeypadRowStep), KeySize));
        button->setAccessibleName(QString::fromUtf8(key.SpokenName.data(), static_cast<qsizetype>(key.SpokenName.size())));
        button->setObjectName(QStringLiteral("SpeedButton%1").arg(key.Number));
        const int number = key.Number;
        connect(button, &QAbstractButton::clicked, this, [this, number] { ButtonClick(number); });
        SpeedButtons[static_cast<std::size_t>(number - 1)] = button;
    }
}

void TForm1::FormCreate()
{
    Calculator.OnDisplay = [this](const std::string& text) { ShowDisplay(text); };
    Calculator.OnIndicator = [this](std::string_view text) { ShowIndicator(text); };
    Calculator.OnBeep = [] { MessageBeep(MB_OK); };
    Label2->setCursor(Qt::PointingHandCursor);
    ShowDisplay(Calculator.Display());
    ShowIndicator(Calculator.Indicator());
    ExtendSystemMenu();
    FillIconData();
}

TForm1::~TForm1()
{
    FormDestroy();
}

void TForm1::FormDestroy()
{
    Shell_NotifyIcon(NIM_DELETE, &IconData);
}

void TForm1::ExtendSystemMenu()
{
    const HMENU menu = GetSystemMenu(this, false);
    InsertMenu(menu, 5, MF_BYPOSITION | MF_SEPARATOR, 0, QString());
    InsertMenu(menu, 6, MF_BYPOSITION | MF_STRING, SC_INFO, QStringLiteral("&Info ..."));
    InsertMenu(menu, 7, MF_BYPOSITION | MF_STRING, SC_WEB, QStringLiteral("&Valkaro im WWW"));
    InsertMenu(menu, 8, MF_BYPOSITION | MF_STRING, SC_EMAIL, QStringLiteral("&E-Mail an VALKARO"));
    InsertMenu(menu, 9, MF_BYPOSITION | MF_STRING, SC_TOTRAY, QStringLiteral("Send to &Tray"));
}

// Captured once: the tray shows the title and icon the application had at this point.
void TForm1::FillIconData()
{
    IconData.cbSize = 88;
    IconData.hWnd = this;
    IconData.uID = 0;
    IconData.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    IconData.uCallbackMessage = WM_TRAYICON;
    IconData.hIcon = QApplication::windowIcon();
    const QByteArray tip = QApplication::applicationDisplayName().toUtf8().left(IconData.szTip.size() - 1);
    std::copy(tip.begin(), tip.end(), IconData.szTip.begin());
}

// The frame has handled its own commands (move, minimize, close) before this runs.
void TForm1::WMSysCommand(unsigned commandWord)
{
    switch (commandWord & 0xFFF0) {
    case SC_TOTRAY: SendToTray(); break;
    case SC_INFO:
        if (infoDialog_)
            infoDialog_->ShowModal();
        break;
    case SC_EMAIL:
        ShellExecute(this, QStringLiteral("open"), QStringLiteral("mailto:") + QString::fromUtf8(ContactAddress),
                     QString(), QString(), SW_SHOWMAXIMIZED);
        break;
    case SC_WEB: OpenWebAddress(); break;
    default: break;
    }
}

// Without a notification area the icon could not be added, and a hidden window would be
// out of reach for good: the calculator goes to the task bar instead.
void TForm1::SendToTray()
{
    Shell_NotifyIcon(NIM_ADD, &IconData);
    if (NotificationAreaAvailable())
        hide();
    else
        showMinimized();
}

void TForm1::OpenWebAddress()
{
    ShellExecute(this, QStringLiteral("open"), Label2->text(), QString(), QString(), SW_SHOWMAXIMIZED);
}

void TForm1::WndProc(unsigned message, WPARAM, LPARAM lParam)
{
    if (message == WM_TRAYICON)
        WMTrayIcon(lParam);
}

void TForm1::WMTrayIcon(LPARAM mouseMessage)
{
    switch (mouseMessage) {
    case WM_LBUTTONDOWN: Anzeigen1Click(); break;
    case WM_RBUTTONDOWN: PopupMenu1->popup(QCursor::pos()); break;
    default: break;
    }
}

void TForm1::Anzeigen1Click()
{
    show();
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
}

void TForm1::Beenden1Click()
{
    close();
}

// Closing the calculator window ends the program, also while the Info dialog is open.
void TForm1::closeEvent(QCloseEvent* event)
{
    TFormFrame::closeEvent(event);
    if (!event->isAccepted())
        return;
    if (infoDialog_)
        infoDialog_->close();
    QCoreApplication::quit();
}

void TForm1::ButtonClick(int number)
{
    Calculator.Press(*ButtonByNumber(number));
}

void TForm1::ShowIndicator(std::string_view text)
{
    Label4->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    Label4->adjustSize();
}

void TForm1::FormKeyPress(char key)
{
    Calculator.PressKey(key);
}

void TForm1::FormKeyDown(int key)
{
    if (key == VK_BACK)
        Calculator.Backspace();
}

void TForm1::Label2Click()
{
    OpenWebAddress();
}

// Long texts grow to the left: the display keeps its right edge.
void TForm1::ShowDisplay(const std::string& text)
{
    Label1->setText(QString::fromStdString(text));
    Label1->adjustSize();
    Label1->move(DisplayRightEdge - Label1->width(), Label1->y());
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
    if (event->key() == Qt::Key_Backspace)
        FormKeyDown(VK_BACK);
    const QString text = event->text();
    const bool commandKey = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (!commandKey && text.size() == 1 && text[0].unicode() < 0x80)
        FormKeyPress(static_cast<char>(text[0].unicode()));
    TFormFrame::keyPressEvent(event);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Label2 && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        Label2Click();
        return true;
    }
    return TFormFrame::eventFilter(watched, event);
}
