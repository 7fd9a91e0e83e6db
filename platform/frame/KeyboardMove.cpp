#include "KeyboardMove.h"

#include <QCoreApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

KeyboardMove::KeyboardMove(QWidget* window)
    : QObject(window), window_(window)
{
}

void KeyboardMove::start()
{
    if (active_)
        return;
    active_ = true;
    startPos_ = window_->pos();
    lastMouse_ = QCursor::pos();
    // Keys are taken from whichever child has focus rather than by grabbing
    // the keyboard: an X keyboard grab deactivates the window. An application
    // filter also sees pointer motion with no button held, which the window
    // itself only gets with mouse tracking on.
    QCoreApplication::instance()->installEventFilter(this);
    window_->grabMouse(Qt::SizeAllCursor);
}

void KeyboardMove::finish(bool keepPosition)
{
    if (!active_)
        return;
    active_ = false;
    QCoreApplication::instance()->removeEventFilter(this);
    window_->releaseMouse();
    if (!keepPosition)
        window_->move(startPos_);
}

bool KeyboardMove::eventFilter(QObject* watched, QEvent* event)
{
    const auto* widget = qobject_cast<QWidget*>(watched);
    if (!active_ || !widget || widget->window() != window_)
        return false;

    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        const int step = key->modifiers() & Qt::ControlModifier ? 1 : arrowStep;
        switch (key->key()) {
        case Qt::Key_Left: window_->move(window_->pos() + QPoint(-step, 0)); break;
        case Qt::Key_Right: window_->move(window_->pos() + QPoint(step, 0)); break;
        case Qt::Key_Up: window_->move(window_->pos() + QPoint(0, -step)); break;
        case Qt::Key_Down: window_->move(window_->pos() + QPoint(0, step)); break;
        case Qt::Key_Return:
        case Qt::Key_Enter: finish(true); break;
        case Qt::Key_Escape: finish(false); break;
        default: break;
        }
        return true;
    }
    case QEvent::ShortcutOverride:
        event->accept(); // no shortcut fires while moving, Alt+F4 included
        return true;
    case QEvent::KeyRelease:
        return true;
    case QEvent::MouseMove: {
        // By how far the pointer went, so the window does not jump to it.
        const QPoint global = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
        window_->move(window_->pos() + global - lastMouse_);
        lastMouse_ = global;
        return true;
    }
    case QEvent::MouseButtonPress:
        finish(true);
        return true;
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        return true;
    case QEvent::Hide:
        if (widget == window_)
            finish(true);
        return false;
    default:
        return false;
    }
}
