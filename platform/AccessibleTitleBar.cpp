/*
 * Presents a title bar to assistive technology as a widget with one child more than Qt sees: its
 * painted icon. Qt offers objects to the installed factory, which answers for a title bar with an
 * interface that lists the icon as child 0 and the real child widgets after it. The icon's
 * interface has no QObject behind it, so it is registered by hand, and it reads position and
 * visibility from the title bar at each call.
 */
#include "AccessibleTitleBar.h"

#include "TitleBar.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>

namespace {

// The icon: a button with a pop-up menu that has no widget of its own.
class AccessibleWindowIcon : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    explicit AccessibleWindowIcon(TitleBar* bar) : bar_(bar) {}

    // The QPointer turns null when the title bar is destroyed, so an interface still held by a
    // client reports itself invalid instead of reaching a dead widget.
    bool isValid() const override { return bar_; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return bar_ ? bar_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(bar_.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation) const override
    {
        return {};
    }

    QAccessible::Role role() const override { return QAccessible::ButtonMenu; }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.hasPopup = true;
        state.invisible = !bar_ || !bar_->isVisible();
        return state;
    }

    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Name ? QStringLiteral("Fenstermenü") : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override
    {
        if (!bar_)
            return {};
        const QRect icon = bar_->iconRect();
        return {bar_->mapToGlobal(icon.topLeft()), icon.size()};
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // Qt finds the action methods through this cast. The static_cast matters: the second base
        // sits at another address than the object itself, which a plain conversion of this to
        // void* would lose.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    QStringList actionNames() const override { return {pressAction(), showMenuAction()}; }
    QStringList keyBindingsForAction(const QString&) const override { return {QStringLiteral("Alt+Space")}; }
    void doAction(const QString& action) override
    {
        if (bar_ && (action == pressAction() || action == showMenuAction()))
            emit bar_->windowMenuRequested(bar_->menuAnchor());
    }

private:
    QPointer<TitleBar> bar_;
};

// The title bar, named by its caption, with the icon before its buttons.
class AccessibleTitleBar : public QAccessibleWidget {
public:
    // icon_ must stay declared before iconId_: members are initialised in the order of
    // declaration, and the registration needs the finished icon.
    explicit AccessibleTitleBar(TitleBar* bar)
        : QAccessibleWidget(bar),
          icon_(new AccessibleWindowIcon(bar)),
          iconId_(QAccessible::registerAccessibleInterface(icon_))
    {
    }

    // This deletes the icon as well, so icon_ needs no delete of its own.
    ~AccessibleTitleBar() override { QAccessible::deleteAccessibleInterface(iconId_); }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name)
            return static_cast<const TitleBar*>(widget())->caption();
        return QAccessibleWidget::text(kind);
    }

    int childCount() const override { return QAccessibleWidget::childCount() + 1; }

    QAccessibleInterface* child(int index) const override
    {
        return index == 0 ? icon_ : QAccessibleWidget::child(index - 1);
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (child == icon_)
            return 0;
        const int index = QAccessibleWidget::indexOfChild(child);
        // A miss must stay -1: adding 1 would give 0, the icon's index. The first child widget
        // moves from 0 to 1.
        return index < 0 ? -1 : index + 1;
    }

    QAccessibleInterface* childAt(int x, int y) const override
    {
        return icon_->rect().contains(x, y) ? icon_ : QAccessibleWidget::childAt(x, y);
    }

private:
    AccessibleWindowIcon* icon_; // owned by Qt's cache of interfaces, dropped with this one
    QAccessible::Id iconId_;
};

QAccessibleInterface* describeTitleBar(const QString& className, QObject* object)
{
    // Qt tries the name of the object's class and then those of its bases, so a match justifies
    // the static_cast; nullptr leaves the object to other factories.
    if (className == QLatin1String(TitleBar::staticMetaObject.className()))
        return new AccessibleTitleBar(static_cast<TitleBar*>(object));
    return nullptr;
}

} // namespace

void installAccessibleTitleBar()
{
    static const bool installed = (QAccessible::installFactory(describeTitleBar), true);
    Q_UNUSED(installed)
}
