#include "Unit2.h"

#include "Settings.h"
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

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& caption, const QFont& font, const QPoint& at)
{
    auto* label = new QLabel(caption, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(font);
    label->setAutoFillBackground(true); // the labels paint their own white background
    label->move(at);
    label->adjustSize();
    return label;
}

} // namespace

TForm2::TForm2(QWidget* calculator)
    : FormFrame(QStringLiteral("Info"), {ClientWidth, ClientHeight}, /*stayOnTop=*/false, /*minimizeBox=*/true,
                calculator)
{
    setWindowModality(Qt::WindowModal);
    QWidget* client = clientArea();
    client->setFont(fontFor(FontRole::Face));
    QPalette white = client->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    client->setPalette(white);
    client->setAutoFillBackground(true);

    Image1 = new PictureBox(client, /*stretch=*/false);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(0, 8, 257, 81);
    Image1->setPicture(loadJpeg(QStringLiteral(":/logo.jpg")));
    Image1->setAccessibleName(QStringLiteral("VALKARO-Logo"));

    Label1 = MakeLabel(client, "Label1", QStringLiteral("VALKARO Taschenrechner"), fontFor(FontRole::Heading),
                       {40, 104});
    Label2 = MakeLabel(client, "Label2", QStringLiteral("Version %1").arg(QLatin1String(Face::ProgramVersion)), client->font(), {40, 128});
    Label3 = MakeLabel(client, "Label3", QStringLiteral("© 2026 VALKARO. Lizenz: MIT."), client->font(), {40, 152});

    BitBtn1 = new OkButton(client);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setGeometry(56, 184, 145, 25);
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
