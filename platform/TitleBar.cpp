/*
 * Draws the caption row of a window and turns mouse input on it into signals or a window move. The
 * icon and the boxes are child buttons wired to the bar's signals in the constructor; the bar
 * itself paints the background and the caption between them. resizeEvent places the buttons, and
 * paintEvent reads their position to find where the caption must end. A drag starts in
 * mousePressEvent and is followed by the move and release handlers only if the window system does
 * not take it over.
 */
#include "TitleBar.h"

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

constexpr int buttonWidth = 34;
constexpr int iconSide = 16;
constexpr int iconLeft = 4;
constexpr int captionGap = 6;
// 4 + 16 + 6 = 26: the left edge of the caption and, in resizeEvent, the width of the icon button.
constexpr int captionLeft = iconLeft + iconSide + captionGap;
constexpr int glyphSize = 10;

// A minimize or close box. Flat until hovered, like the rest of the bar.
class CaptionButton : public QAbstractButton {
    Q_OBJECT
public:
    enum class Kind { Minimize, Close };

    CaptionButton(Kind kind, QWidget* parent)
        : QAbstractButton(parent), kind_(kind)
    {
        // Clicking a box must not take the keyboard focus away from the control that has it.
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_Hover);
        setToolTip(kind == Kind::Close ? QStringLiteral("Schließen") : QStringLiteral("Minimieren"));
        // The box shows a drawn glyph and has no text, so its tooltip doubles as the name for
        // assistive tools.
        setAccessibleName(toolTip());
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const FramePalette palette = FramePalette::of(window()->isActiveWindow());
        const bool hot = underMouse() || isDown();
        QPainter painter(this);
        if (hot) {
            const bool close = kind_ == Kind::Close;
            painter.fillRect(rect(), isDown() ? (close ? palette.closePressed : palette.buttonPressed)
                                              : (close ? palette.closeHover : palette.buttonHover));
        }
        // Only a lit close box changes its glyph colour, to go with its own fill; the minimize
        // glyph keeps the normal one.
        const QColor glyph = hot && kind_ == Kind::Close ? palette.closeGlyphHot : palette.glyph;
        // Integer division on purpose of whole pixels: a width of 34 gives (34 - 10) / 2 = 12, and
        // a height of 27 would give 8, not 8.5.
        const qreal left = (width() - glyphSize) / 2;
        const qreal top = (height() - glyphSize) / 2;
        if (kind_ == Kind::Minimize) {
            painter.fillRect(QRectF(left, top + glyphSize / 2, glyphSize, 1), glyph);
            return;
        }
        // Pixel centres, so the diagonals stay sharp at any scale.
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(glyph, 1.0, Qt::SolidLine, Qt::FlatCap));
        // With left at 12 the corners lie at 12.5 and 21.5, the centres of the first and last of
        // the ten glyph pixels.
        const QRectF box(left + 0.5, top + 0.5, glyphSize - 1, glyphSize - 1);
        painter.drawLine(box.topLeft(), box.bottomRight());
        painter.drawLine(box.topRight(), box.bottomLeft());
    }

    void enterEvent(QEnterEvent* event) override
    {
        // The fill depends on underMouse(), so the box is repainted when the pointer crosses its
        // edge; leaveEvent does the same on the way out.
        update();
        QAbstractButton::enterEvent(event);
    }

    void leaveEvent(QEvent* event) override
    {
        update();
        QAbstractButton::leaveEvent(event);
    }

private:
    Kind kind_;
};

// The application icon, a button that opens the window menu. Its target is the whole
// corner up to the caption: a 16 px one is too small to hit reliably.
class WindowIconButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit WindowIconButton(QWidget* parent) : QAbstractButton(parent)
    {
        setFocusPolicy(Qt::NoFocus);
        setAccessibleName(QStringLiteral("Fenstermenü"));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // Read on each paint, so a changed application icon shows at the next one. Without an icon
        // the corner stays blank but still opens the menu.
        const QIcon icon = QApplication::windowIcon();
        if (icon.isNull())
            return;
        QPainter painter(this);
        icon.paint(&painter, QRect(iconLeft, (height() - iconSide) / 2, iconSide, iconSide), Qt::AlignCenter,
                   window()->isActiveWindow() ? QIcon::Normal : QIcon::Disabled);
    }

    // The menu opens on the press, as menus do, and takes the release, so the
    // button never stays down. Other buttons go on to the title bar.
    void mousePressEvent(QMouseEvent* event) override
    {
        // The signal is emitted directly and the base class is not called, so isDown() is not set
        // by a press.
        if (event->button() == Qt::LeftButton)
            emit pressed();
        else
            event->ignore();
    }
};

} // namespace

TitleBar::TitleBar(const QString& caption, bool minimizeBox, QWidget* parent)
    : QWidget(parent),
      caption_(caption),
      iconButton_(new WindowIconButton(this)),
      closeButton_(new CaptionButton(CaptionButton::Kind::Close, this))
{
    setAccessibleName(caption);
    setFont(platformFont("MS Sans Serif", -12));
    // The anchor is worked out when the icon is pressed, since it is in screen coordinates and
    // changes as the window moves.
    connect(iconButton_, &QAbstractButton::pressed, this, [this] { emit windowMenuRequested(menuAnchor()); });
    connect(closeButton_, &QAbstractButton::clicked, this, &TitleBar::closeClicked);
    // Without a minimize box the pointer stays null, which resizeEvent and paintEvent both test
    // for.
    if (minimizeBox) {
        minimizeButton_ = new CaptionButton(CaptionButton::Kind::Minimize, this);
        connect(minimizeButton_, &QAbstractButton::clicked, this, &TitleBar::minimizeClicked);
    }
}

QPoint TitleBar::menuAnchor() const
{
    return mapToGlobal(QPoint(0, height()));
}

void TitleBar::resizeEvent(QResizeEvent*)
{
    iconButton_->setGeometry(0, 0, captionLeft, height());
    // The boxes are packed from the right edge: on a bar 300 px wide, close starts at 266 and
    // minimize at 232.
    closeButton_->setGeometry(width() - buttonWidth, 0, buttonWidth, height());
    if (minimizeButton_)
        minimizeButton_->setGeometry(width() - 2 * buttonWidth, 0, buttonWidth, height());
}

void TitleBar::paintEvent(QPaintEvent*)
{
    const FramePalette palette = FramePalette::of(window()->isActiveWindow());
    QPainter painter(this);
    painter.fillRect(rect(), palette.titleBackground);
    painter.fillRect(0, height() - 1, width(), 1, palette.titleSeparator);

    // The caption stops a gap short of the leftmost box. On a 300 px bar with both boxes that is
    // 232 - 6 = 226, which leaves 226 - 26 = 200 px for the text. On a very narrow bar the
    // difference goes negative, so it is held at 0 below; a caption that does not fit ends in an
    // ellipsis.
    const int captionRight = (minimizeButton_ ? minimizeButton_ : closeButton_)->x() - captionGap;
    const QRect captionRect(captionLeft, 0, qMax(0, captionRight - captionLeft), height());
    painter.setPen(palette.titleText);
    painter.drawText(captionRect, Qt::AlignLeft | Qt::AlignVCenter,
                     fontMetrics().elidedText(caption_, Qt::ElideRight, captionRect.width()));
}

void TitleBar::mousePressEvent(QMouseEvent* event)
{
    // A right click opens the menu at the pointer, unlike the icon, which uses menuAnchor().
    if (event->button() == Qt::RightButton) {
        emit windowMenuRequested(event->globalPosition().toPoint());
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    // Let the window manager move us if there is one; without one (bare X
    // server, some kiosks) we follow the pointer ourselves.
    QWindow* handle = window()->windowHandle();
    // When this returns true the window system carries out the drag, so dragging_ stays false and
    // mouseMoveEvent leaves the window alone. The handle is null until the native window exists.
    if (handle && handle->startSystemMove())
        return;
    dragging_ = true;
    // Pressing at (510, 305) in a window at (500, 300) stores (10, 5); a move to (610, 405) then
    // puts the window at (600, 400), with the same spot under the pointer.
    dragOffset_ = event->globalPosition().toPoint() - window()->pos();
}

void TitleBar::mouseMoveEvent(QMouseEvent* event)
{
    // The button state is tested as well, so that a release that did not arrive here does not
    // leave the window stuck to the pointer.
    if (dragging_ && (event->buttons() & Qt::LeftButton))
        window()->move(event->globalPosition().toPoint() - dragOffset_);
}

void TitleBar::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        dragging_ = false;
}

#include "TitleBar.moc"
