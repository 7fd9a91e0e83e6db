#include "AccessibleDisplay.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>

#include <limits>

namespace {

// Set on the labels that get this description; the factory looks for it.
constexpr char DisplayProperty[] = "accessibleDisplay";

// Read-only text for what the display shows, and a value for the number in it: Orca, for
// one, speaks a value change of the focused control (the name change that Qt sends carries
// no text it can speak, and it passes over inserted text it did not see typed). The text
// events carry the new text itself, so no reader needs to ask for it and get an older one.
class AccessibleDisplay : public QAccessibleWidget,
                           public QAccessibleTextInterface,
                           public QAccessibleValueInterface {
public:
    explicit AccessibleDisplay(QLabel* label)
        : QAccessibleWidget(label, QAccessible::EditableText), published_(label->text())
    {
    }

    QLabel* label() const { return static_cast<QLabel*>(widget()); }

    void publish()
    {
        const QString shown = label()->text();
        if (shown == published_)
            return;
        QAccessibleTextUpdateEvent textEvent(label(), 0, published_, shown);
        published_ = shown;
        QAccessible::updateAccessibility(&textEvent);
        QAccessibleValueChangeEvent valueEvent(label(), currentValue());
        QAccessible::updateAccessibility(&valueEvent);
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = true;
        state.focusable = true; // it holds the window's focus, taken once when it was made
        return state;
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Value)
            return label()->text();
        return QAccessibleWidget::text(kind);
    }

    // Text: one line, no caret and no selection.
    QString text(int start, int end) const override { return label()->text().mid(start, end - start); }
    int characterCount() const override { return static_cast<int>(label()->text().size()); }
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    int selectionCount() const override { return 0; }
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    void scrollToSubstring(int, int) override {}

    QString attributes(int, int* start, int* end) const override
    {
        *start = 0;
        *end = characterCount();
        return {};
    }

    // On the screen, for readers that show or magnify the character they read.
    QRect characterRect(int offset) const override
    {
        const QString shown = label()->text();
        if (offset < 0 || offset >= shown.size())
            return {};
        const QFontMetrics metrics(label()->font());
        const QRect area = label()->contentsRect();
        const int lineStart = label()->alignment() & Qt::AlignRight
                                  ? area.right() + 1 - metrics.horizontalAdvance(shown)
                                  : area.left();
        const QRect character(lineStart + metrics.horizontalAdvance(shown.left(offset)), area.top(),
                              metrics.horizontalAdvance(shown.at(offset)), area.height());
        return {label()->mapToGlobal(character.topLeft()), character.size()};
    }

    int offsetAtPoint(const QPoint& point) const override
    {
        for (int offset = 0; offset < characterCount(); ++offset) {
            if (characterRect(offset).contains(point))
                return offset;
        }
        return -1;
    }

    // Value: the number shown; "Error" and a lone "-" are not a number.
    QVariant currentValue() const override
    {
        bool isNumber = false;
        const double value = label()->text().toDouble(&isNumber);
        return isNumber ? value : std::numeric_limits<double>::quiet_NaN();
    }
    void setCurrentValue(const QVariant&) override {}
    QVariant maximumValue() const override { return std::numeric_limits<double>::max(); }
    QVariant minimumValue() const override { return -std::numeric_limits<double>::max(); }
    QVariant minimumStepSize() const override { return 0.0; }

private:
    QString published_; // the text assistive technology was last told
};

// With the focus, a label keeps some keys for itself (Ctrl+C, to copy a selection it never
// has): the display hands every key on to its window, which knows what each one does.
class PassKeysOn : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
            return false;
        event->ignore(); // not handled here: the parent widgets get it next
        return true;
    }
};

QAccessibleInterface* describeDisplay(const QString&, QObject* object)
{
    auto* label = qobject_cast<QLabel*>(object);
    if (label && label->property(DisplayProperty).toBool())
        return new AccessibleDisplay(label);
    return nullptr;
}

} // namespace

void makeAccessibleDisplay(QLabel* label, const QString& name)
{
    static const bool factoryInstalled = (QAccessible::installFactory(describeDisplay), true);
    Q_UNUSED(factoryInstalled)

    label->setProperty(DisplayProperty, true);
    label->setAccessibleName(name);
    // A label announces its first text while it is made, and Qt keeps the plain description
    // it made for that: drop it, so the next question gets this one.
    QAccessibleInterface* described = QAccessible::queryAccessibleInterface(label);
    if (described && !dynamic_cast<AccessibleDisplay*>(described))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(described));

    // Screen readers speak the changes of the control with the keyboard focus. The label
    // keeps its NoFocus policy all the same: with any other, it would lay its text out in a
    // text document of its own, which sends text events of its own, with blanks for the old
    // text. Clicks and Tab therefore never move the focus away from it, and every key still
    // reaches the window.
    label->installEventFilter(new PassKeysOn(label));
    label->setFocus();
}

void displayChanged(QLabel* label)
{
    if (auto* display = dynamic_cast<AccessibleDisplay*>(QAccessible::queryAccessibleInterface(label)))
        display->publish();
}

#include "AccessibleDisplay.moc"
