#include "TitleBar.h"

#include "FormFrame.h"

#include "Fonts.h"
#include "FramePalette.h"

#include <QAbstractButton>
#include <QApplication>
#include <QIcon>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWindow>

namespace {

constexpr int ButtonWidth = 34;
constexpr int IconSize = 16;
constexpr int IconLeft = 4;
constexpr int CaptionGap = 6;
constexpr int GlyphSize = 10;

// A minimize or close box. Flat until hovered, like the rest of the bar.
class TCaptionButton : public QAbstractButton {
public:
    enum class TKind { Minimize, Close };

    TCaptionButton(TKind kind, QWidget* parent)
        : QAbstractButton(parent), kind_(kind)
    {
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_Hover);
        setToolTip(kind == TKind::Close ? QStringLiteral("Schließen") : QStringLiteral("Minimieren"));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const TFramePalette palette = TFramePalette::For(window()->isActiveWindow());
        const bool hot = underMouse() || isDown();
        QPainter painter(this);
        if (hot) {
            const bool close = kind_ == TKind::Close;
            painter.fillRect(rect(), isDown() ? (close ? palette.closePressed : palette.buttonPressed)
                                              : (close ? palette.closeHover : palette.buttonHover));
        }
        const QColor glyph = hot && kind_ == TKind::Close ? palette.closeGlyphHot : palette.glyph;
        const qreal left = (width() - GlyphSize) / 2;
        const qreal top = (height() - GlyphSize) / 2;
        if (kind_ == TKind::Minimize) {
            painter.fillRect(QRectF(left, top + GlyphSize / 2, GlyphSize, 1), glyph);
            return;
        }
        // Pixel centres, so the diagonals stay sharp at any scale.
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(glyph, 1.0, Qt::SolidLine, Qt::FlatCap));
        const QRectF box(left + 0.5, top + 0.5, GlyphSize - 1, GlyphSize - 1);
        painter.drawLine(box.topLeft(), box.bottomRight());
        painter.drawLine(box.topRight(), box.bottomLeft());
    }

    void enterEvent(QEnterEvent* event) override
    {
        update();
        QAbstractButton::enterEvent(event);
    }

    void leaveEvent(QEvent* event) override
    {
        update();
        QAbstractButton::leaveEvent(event);
    }

private:
    TKind kind_;
};

} // namespace

TTitleBar::TTitleBar(bool minimizeBox, QWidget* parent)
    : QWidget(parent),
      closeButton_(new TCaptionButton(TCaptionButton::TKind::Close, this))
{
    setFont(platformFont("MS Sans Serif", -12));
    connect(closeButton_, &QAbstractButton::clicked, this, &TTitleBar::CloseClicked);
    if (minimizeBox) {
        minimizeButton_ = new TCaptionButton(TCaptionButton::TKind::Minimize, this);
        connect(minimizeButton_, &QAbstractButton::clicked, this, &TTitleBar::MinimizeClicked);
    }
}

QRect TTitleBar::IconRect() const
{
    return {IconLeft, (height() - IconSize) / 2, IconSize, IconSize};
}

QPoint TTitleBar::MenuAnchor() const
{
    return mapToGlobal(QPoint(0, height()));
}

void TTitleBar::resizeEvent(QResizeEvent*)
{
    closeButton_->setGeometry(width() - ButtonWidth, 0, ButtonWidth, height());
    if (minimizeButton_)
        minimizeButton_->setGeometry(width() - 2 * ButtonWidth, 0, ButtonWidth, height());
}

void TTitleBar::paintEvent(QPaintEvent*)
{
    const TFramePalette palette = TFramePalette::For(window()->isActiveWindow());
    QPainter painter(this);
    painter.fillRect(rect(), palette.titleBackground);
    painter.fillRect(0, height() - 1, width(), 1, palette.titleSeparator);

    const QIcon icon = QApplication::windowIcon();
    if (!icon.isNull())
        icon.paint(&painter, IconRect(), Qt::AlignCenter,
                   window()->isActiveWindow() ? QIcon::Normal : QIcon::Disabled);

    const int captionLeft = IconRect().right() + 1 + CaptionGap;
    const int captionRight = (minimizeButton_ ? minimizeButton_ : closeButton_)->x() - CaptionGap;
    const QRect captionRect(captionLeft, 0, qMax(0, captionRight - captionLeft), height());
    painter.setPen(palette.titleText);
    painter.drawText(captionRect, Qt::AlignLeft | Qt::AlignVCenter,
                     fontMetrics().elidedText(static_cast<const TFormFrame*>(window())->Caption(), Qt::ElideRight, captionRect.width()));
}

void TTitleBar::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        emit SystemMenuRequested(event->globalPosition().toPoint());
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    // The whole corner up to the caption counts as the icon: a 16 px target
    // is too small to hit reliably.
    if (event->position().x() < IconRect().right() + CaptionGap) {
        emit SystemMenuRequested(MenuAnchor());
        return;
    }
    // Let the window manager move us if there is one; without one (bare X
    // server, some kiosks) we follow the pointer ourselves.
    QWindow* handle = window()->windowHandle();
    if (handle && handle->startSystemMove())
        return;
    dragging_ = true;
    dragOffset_ = event->globalPosition().toPoint() - window()->pos();
}

void TTitleBar::mouseMoveEvent(QMouseEvent* event)
{
    if (dragging_ && (event->buttons() & Qt::LeftButton))
        window()->move(event->globalPosition().toPoint() - dragOffset_);
}

void TTitleBar::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        dragging_ = false;
}
