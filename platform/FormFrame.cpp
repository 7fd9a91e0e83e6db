/*
 * Builds a frameless window from a title bar, a client area and a window menu, and paints the
 * border round them. Menu choices, the title bar's boxes and Alt+F4 all meet in SysCommand, which
 * carries out a standard command itself and then passes the word to the virtual WMSysCommand,
 * where a derived form adds its own.
 */
#include "FormFrame.h"

#include "FramePalette.h"
#include "KeyboardMove.h"
#include "SystemMenu.h"
#include "TitleBar.h"

#include <QEvent>
#include <QPainter>
#include <QShortcut>

TFormFrame::TFormFrame(const QString& caption, int clientWidth, int clientHeight, bool stayOnTop,
                       bool minimizeBox, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint
                          | (stayOnTop ? Qt::WindowStaysOnTopHint : Qt::WindowFlags())),
      caption_(caption),
      minimizeBox_(minimizeBox),
      titleBar_(new TTitleBar(minimizeBox, this)),
      clientArea_(new QWidget(this)),
      systemMenu_(std::make_unique<TSystemMenu>(this)),
      keyboardMove_(new TKeyboardMove(this))
{
    setWindowTitle(caption);
    // A client area of 200 x 100 gives a window of 202 x 126, with the client area's corner at (1,
    // 25).
    setFixedSize(clientWidth + 2 * BorderWidth, TitleBarHeight + clientHeight + 2 * BorderWidth);
    titleBar_->setGeometry(BorderWidth, BorderWidth, clientWidth, TitleBarHeight);
    clientArea_->setGeometry(BorderWidth, BorderWidth + TitleBarHeight, clientWidth, clientHeight);
    clientArea_->setAutoFillBackground(true);

    systemMenu_->SetCommandHandler([this](unsigned id) { SysCommand(id); });
    connect(titleBar_, &TTitleBar::SystemMenuRequested, this, &TFormFrame::ShowSystemMenuAt);
    connect(titleBar_, &TTitleBar::MinimizeClicked, this, [this] { SysCommand(SC_MINIMIZE); });
    connect(titleBar_, &TTitleBar::CloseClicked, this, [this] { SysCommand(SC_CLOSE); });

    // No window manager gives us these keys, so the window binds them itself.
    auto* menuKey = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Space), this);
    connect(menuKey, &QShortcut::activated, this, &TFormFrame::ShowSystemMenu);
    auto* closeKey = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_F4), this);
    connect(closeKey, &QShortcut::activated, this, [this] { SysCommand(SC_CLOSE); });
}

// Defined here because unique_ptr needs the complete TSystemMenu to delete it, and the header only
// declares that class.
TFormFrame::~TFormFrame() = default;

void TFormFrame::ShowSystemMenu()
{
    ShowSystemMenuAt(titleBar_->MenuAnchor());
}

void TFormFrame::ShowSystemMenuAt(const QPoint& globalPos)
{
    if (systemMenu_->IsOpen())
        return;
    systemMenu_->UpdateStates(isMinimized(), minimizeBox_);
    systemMenu_->Popup(globalPos);
}

// Only the choice of case uses the masked word: 0x0013 is compared as 0x0010, but WMSysCommand
// still gets 0x0013. A form's own id must therefore differ from the standard ones above the low
// four bits, or the frame acts on it too.
void TFormFrame::SysCommand(unsigned commandWord)
{
    // The low four bits are the original desktop's own business.
    switch (commandWord & 0xFFF0) {
    case SC_MINIMIZE: showMinimized(); break;
    case SC_RESTORE: showNormal(); break;
    case SC_MOVE: keyboardMove_->Start(); break;
    case SC_CLOSE: close(); break;
    default: break; // Size and Maximize: this window has a fixed size
    }
    // A form with WA_DeleteOnClose is only deleted later, so this is safe
    // after close() too.
    WMSysCommand(commandWord);
}

void TFormFrame::WMSysCommand(unsigned)
{
}

void TFormFrame::WndProc(unsigned, std::uintptr_t, std::intptr_t)
{
}

void TFormFrame::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(TFramePalette::For(isActiveWindow()).border);
    // A one-pixel outline covers one column and one row more than the rectangle's size; without
    // the -1 the right and bottom edges would fall outside the window.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void TFormFrame::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange)
        update(); // border, title bar and its boxes all change colour
    QWidget::changeEvent(event);
}
