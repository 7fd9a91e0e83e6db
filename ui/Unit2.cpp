#include "Unit2.h"

#include "FaceLayout.h"
#include "FaceQt.h"
#include "platform/controls/OkButton.h"
#include "platform/controls/PictureBox.h"
#include "platform/desktop/TaskBarEntry.h"
#include "platform/drawing/Fonts.h"
#include "platform/drawing/JpegImage.h"

#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QWindow>

namespace {

namespace Layout = Face::Form2;

// The labels paint their own background (the form's white).
QLabel* MakeLabel(QWidget* parent, const Face::Control& control)
{
    auto* label = new QLabel(FaceText(control.Caption), parent);
    label->setObjectName(FaceText(control.Name));
    label->setFont(fontFor(control.Font));
    label->setAutoFillBackground(control.Fill.has_value());
    label->move(control.Place.Left, control.Place.Top);
    label->adjustSize();
    return label;
}

} // namespace

TForm2::TForm2(QWidget* calculator)
    : FormFrame(FaceText(Layout::Window.Caption), {Layout::Window.Client.Width, Layout::Window.Client.Height},
                Layout::Window.StayOnTop, Layout::Window.MinimizeBox, calculator)
{
    setWindowModality(Qt::WindowModal);
    QWidget* client = clientArea();
    client->setFont(fontFor(Layout::Window.Font));
    QPalette white = client->palette();
    white.setColor(QPalette::Window, FaceColour(*Layout::Window.Background));
    white.setColor(QPalette::WindowText, FaceColour(*Layout::Label1.Text));
    client->setPalette(white);
    client->setAutoFillBackground(true);

    Image1 = new PictureBox(client, Layout::Image1.Stretch);
    Image1->setObjectName(FaceText(Layout::Image1.Name));
    Image1->setGeometry(FaceRect(Layout::Image1.Place));
    Image1->setPicture(loadJpeg(QStringLiteral(":/") + FaceText(Layout::Image1.Picture)));
    Image1->setAccessibleName(FaceText(Layout::Image1.AccessibleName));

    Label1 = MakeLabel(client, Layout::Label1);
    Label2 = MakeLabel(client, Layout::Label2);
    Label3 = MakeLabel(client, Layout::Label3);

    BitBtn1 = new OkButton(client);
    BitBtn1->setObjectName(FaceText(Layout::BitBtn1.Name));
    BitBtn1->setGeometry(FaceRect(Layout::BitBtn1.Place));
    connect(BitBtn1, &QAbstractButton::clicked, this, &QWidget::hide);
    setFocusProxy(BitBtn1);
}

// Centred the first time; later showings keep the place it was closed at.
void TForm2::showEvent(QShowEvent* event)
{
    if (!ShownBefore) {
        ShownBefore = true;
        if (QScreen* screen = this->screen())
            move(screen->availableGeometry().center() - rect().center());
    }
    BitBtn1->setFocus();
    // It goes with the calculator's entry, in every task bar.
    leaveOutOfTaskBar(this);
    // Asking for the keyboard before the window is mapped can go unheard; ask again once it is.
    windowHandle()->installEventFilter(this);
    FormFrame::showEvent(event);
    emit Shown();
}

bool TForm2::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == windowHandle() && event->type() == QEvent::Expose && windowHandle()->isExposed()) {
        windowHandle()->removeEventFilter(this);
        activateWindow();
    }
    return FormFrame::eventFilter(watched, event);
}

// A hide that the window system reports is a minimize; the program's own hide is a close.
void TForm2::hideEvent(QHideEvent* event)
{
    FormFrame::hideEvent(event);
    if (!event->spontaneous())
        emit Closed();
}

void TForm2::changeEvent(QEvent* event)
{
    FormFrame::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && isMinimized())
        emit Minimized();
}

// Enter presses the default OK button; Escape does nothing, as there is no cancel button.
void TForm2::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        BitBtn1->click();
        return;
    }
    if (event->key() == Qt::Key_Escape)
        return;
    FormFrame::keyPressEvent(event);
}
