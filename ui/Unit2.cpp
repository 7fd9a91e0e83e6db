#include "Unit2.h"

#include "platform/BitBtn.h"
#include "platform/Fonts.h"
#include "platform/Image.h"
#include "platform/JpegImage.h"
#include "platform/ModalForm.h"

#include <QKeyEvent>
#include <QLabel>
#include <QScreen>

namespace {

constexpr char SansSerif[] = "MS Sans Serif";

QLabel* MakeLabel(QWidget* parent, const QString& caption, const QFont& font, const QPoint& at)
{
    auto* label = new QLabel(caption, parent);
    label->setFont(font);
    label->setAutoFillBackground(true); // the labels paint their own white background
    label->move(at);
    label->adjustSize();
    return label;
}

} // namespace

TForm2::TForm2()
    : TFormFrame(QStringLiteral("Info"), ClientWidth, ClientHeight, /*stayOnTop=*/false, /*minimizeBox=*/true)
{
    QWidget* client = ClientArea();
    client->setFont(platformFont(SansSerif, -11));
    QPalette white = client->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    client->setPalette(white);
    client->setAutoFillBackground(true);

    Image1 = new TImage(client, /*stretch=*/false);
    Image1->setGeometry(0, 8, 257, 81);
    Image1->SetPicture(loadJpeg(QStringLiteral(":/logo.jpg")));

    Label1 = MakeLabel(client, QStringLiteral("VALKARO Taschenrechner"), platformFont(SansSerif, -13, true), {40, 104});
    Label2 = MakeLabel(client, QStringLiteral("Version 1.01"), client->font(), {40, 128});
    Label3 = MakeLabel(client, QStringLiteral("© 2026 VALKARO. Alle Rechte vorbehalten."), client->font(), {40, 152});

    BitBtn1 = new TBitBtn(client);
    BitBtn1->setGeometry(56, 184, 145, 25);
    connect(BitBtn1, &QAbstractButton::clicked, this, [this] { EndModal(this, mrOk); });
    setFocusProxy(BitBtn1);
}

int TForm2::ShowModal()
{
    return ::ShowModal(this);
}

// Centred the first time; later showings keep the place it was closed at.
void TForm2::showEvent(QShowEvent* event)
{
    if (!shownBefore_) {
        shownBefore_ = true;
        if (QScreen* screen = this->screen())
            move(screen->availableGeometry().center() - rect().center());
    }
    BitBtn1->setFocus();
    TFormFrame::showEvent(event);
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
    TFormFrame::keyPressEvent(event);
}
