/*
 * Shows a form and holds the caller in a nested event loop until the form is hidden, then returns
 * its result. ModalSession, alive for the length of ShowModal, filters the application's events to
 * swallow input for the other frames and watches for the form's Hide event to leave the loop. The
 * result travels in a dynamic property of the form, which EndModal sets before hiding it.
 */
#include "ModalForm.h"

#include "FormFrame.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QVariant>
#include <QWindow>

namespace {

constexpr char ModalResultProperty[] = "ModalResult";

bool IsUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
        return true;
    default:
        return false;
    }
}

// Keeps input away from the other windows while the form is up, as a disabled window would,
// without greying their controls. The tray icon is not such a window and keeps working.
// A click on a blocked window brings the form to the front instead.
class ModalSession : public QObject {
public:
    explicit ModalSession(TFormFrame* form) : form_(form), previouslyActive_(QApplication::activeWindow())
    {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w == form || !w->isVisible() || !qobject_cast<TFormFrame*>(w))
                continue;
            blocked_.append(w);
            // A window that stays on top could cover the form, so it loses the flag for the
            // session. The change is made on the QWindow, because setWindowFlags() on the widget
            // would hide it.
            if (QWindow* handle = w->windowHandle(); handle && (handle->flags() & Qt::WindowStaysOnTopHint)) {
                handle->setFlags(handle->flags() & ~Qt::WindowStaysOnTopHint);
                keptOnTop_.append(w);
            }
        }
        form->installEventFilter(this);
        qApp->installEventFilter(this);
    }

    ~ModalSession() override
    {
        qApp->removeEventFilter(this);
        if (form_)
            form_->removeEventFilter(this);
        // Windows may be deleted while the loop runs, hence the QPointers and the second look at
        // the handle.
        for (const QPointer<QWidget>& w : keptOnTop_)
            if (w && w->windowHandle())
                w->windowHandle()->setFlags(w->windowHandle()->flags() | Qt::WindowStaysOnTopHint);
        if (previouslyActive_ && previouslyActive_->isVisible())
            previouslyActive_->activateWindow();
    }

    void Run()
    {
        // If the form was hidden while it was being shown, its Hide event has passed and quit()
        // found no running loop to stop; exec() would then wait for an event that has already
        // gone.
        if (!form_->isVisible())
            return;
        // Asking for the focus before the window is mapped can go unheard; ask again once it is.
        if (QWindow* handle = form_->windowHandle())
            handle->installEventFilter(this);
        loop_.exec(QEventLoop::DialogExec);
        if (form_ && form_->windowHandle())
            form_->windowHandle()->removeEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == form_) {
            if (event->type() == QEvent::Hide) // closing hides the form too
                loop_.quit();
            return false;
        }
        if (form_ && watched == form_->windowHandle()) {
            if (event->type() == QEvent::Expose && form_->windowHandle()->isExposed())
                form_->activateWindow();
            return false;
        }
        if (!IsUserInput(event->type()) || !watched->isWidgetType())
            return false;
        // Input is delivered to the child control concerned, while blocked_ holds top-level
        // windows.
        QWidget* window = static_cast<QWidget*>(watched)->window();
        if (!blocked_.contains(window))
            return false;
        if (event->type() == QEvent::MouseButtonPress && form_) {
            form_->raise();
            form_->activateWindow();
        }
        return true;
    }

private:
    QPointer<TFormFrame> form_;
    QList<QPointer<QWidget>> blocked_;
    QList<QPointer<QWidget>> keptOnTop_;
    QPointer<QWidget> previouslyActive_;
    QEventLoop loop_;
};

} // namespace

int ShowModal(TFormFrame* form)
{
    // A form shown a second time must not return its earlier result.
    form->setProperty(ModalResultProperty, mrNone);
    // Made before show(), so that the active window it remembers is the one to return to and not
    // the form itself.
    ModalSession session(form);
    form->show();
    form->raise();
    form->activateWindow();
    session.Run();
    const int result = form->property(ModalResultProperty).toInt();
    // The result is still mrNone when the form was closed without EndModal, by its close box for
    // instance; that counts as cancelling.
    return result == mrNone ? mrCancel : result;
}

void EndModal(TFormFrame* form, int result)
{
    form->setProperty(ModalResultProperty, result);
    form->hide();
}
