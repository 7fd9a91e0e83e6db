#include "FormFrame.h"

#include "FramePalette.h"
#include "KeyboardMove.h"
#include "TitleBar.h"
#include "WindowMenu.h"
#include "platform/desktop/WindowState.h"

#include <QAction>
#include <QEvent>
#include <QPainter>
#include <QShortcut>

// With a parent, Qt::Dialog keeps this a window of its own; a plain child widget would be embedded
// in the parent. The parts are children of the frame, which deletes them.
FormFrame::FormFrame(const QString& caption, QSize clientSize, bool stayOnTop, bool minimizeBox, QWidget* parent)
    : QWidget(parent, (parent ? Qt::Dialog : Qt::Window) | Qt::FramelessWindowHint
                          | (stayOnTop ? Qt::WindowStaysOnTopHint : Qt::WindowFlags())),
      minimizeBox_(minimizeBox),
      titleBar_(new TitleBar(caption, minimizeBox, this)),
      clientArea_(new QWidget(this)),
      windowMenu_(new WindowMenu(this)),
      keyboardMove_(new KeyboardMove(this))
{
    setWindowTitle(caption);
    // A client of 200 x 100 gives a window of 202 x 126: a border on each side, and the 24 px bar
    // on top.
    setFixedSize(clientSize.width() + 2 * borderWidth, titleBarHeight + clientSize.height() + 2 * borderWidth);
    titleBar_->setGeometry(borderWidth, borderWidth, clientSize.width(), titleBarHeight);
    clientArea_->setGeometry(borderWidth, borderWidth + titleBarHeight, clientSize.width(), clientSize.height());
    clientArea_->setAutoFillBackground(true);

    connect(windowMenu_->restoreAction(), &QAction::triggered, this, &QWidget::showNormal);
    connect(windowMenu_->moveAction(), &QAction::triggered, keyboardMove_, &KeyboardMove::start);
    connect(windowMenu_->minimizeAction(), &QAction::triggered, this, &QWidget::showMinimized);
    connect(windowMenu_->closeAction(), &QAction::triggered, this, &QWidget::close);
    connect(titleBar_, &TitleBar::windowMenuRequested, this, &FormFrame::showWindowMenuAt);
    connect(titleBar_, &TitleBar::minimizeClicked, this, &QWidget::showMinimized);
    connect(titleBar_, &TitleBar::closeClicked, this, &QWidget::close);

    // Window managers often keep Alt+Space for their own menu; the Menu key and Shift+F10
    // reach ours there too.
    for (const QKeySequence& keys : {QKeySequence(Qt::ALT | Qt::Key_Space), QKeySequence(Qt::Key_Menu),
                                    QKeySequence(Qt::SHIFT | Qt::Key_F10)})
        connect(new QShortcut(keys, this), &QShortcut::activated, this, &FormFrame::showWindowMenu);
    connect(new QShortcut(QKeySequence(Qt::ALT | Qt::Key_F4), this), &QShortcut::activated, this, &QWidget::close);
}

const QString& FormFrame::caption() const
{
    return titleBar_->caption();
}

void FormFrame::showWindowMenu()
{
    showWindowMenuAt(titleBar_->menuAnchor());
}

void FormFrame::showWindowMenuAt(const QPoint& globalPos)
{
    if (windowMenu_->isVisible())
        return;
    windowMenu_->updateStates(isMinimizedByWindowManager(this), minimizeBox_);
    windowMenu_->popup(globalPos);
}

void FormFrame::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(FramePalette::of(isActiveWindow()).border);
    // A one-pixel outline reaches one pixel beyond the rectangle's width and height, so without
    // the -1 the right and bottom edges would fall outside the window.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void FormFrame::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange)
        update(); // border, title bar and its boxes all change colour
    QWidget::changeEvent(event);
}
