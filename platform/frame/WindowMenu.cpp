/*
 * Every item, standard or added later, passes through one insertion step. The constructor then
 * sets the enabled states, which it can do only once the actions exist, because updateStates()
 * dereferences them.
 */
#include "WindowMenu.h"

WindowMenu::WindowMenu(QWidget* owner) : QMenu(owner)
{
    restore_ = addCommand(-1, QStringLiteral("&Wiederherstellen"));
    move_ = addCommand(-1, QStringLiteral("&Verschieben"));
    size_ = addCommand(-1, QStringLiteral("&Größe ändern"));
    minimize_ = addCommand(-1, QStringLiteral("Mi&nimieren"));
    maximize_ = addCommand(-1, QStringLiteral("Ma&ximieren"));
    addSeparator(-1);
    close_ = addCommand(-1, QStringLiteral("&Schließen\tAlt+F4"));
    updateStates(false, true);
}

QAction* WindowMenu::insertAt(int position, QAction* action)
{
    const QList<QAction*> items = actions();
    // A null 'before' makes Qt append, so -1 and positions past the end both add at the bottom. In
    // the untouched standard menu, 6 inserts between the separator and Close.
    insertAction(position >= 0 && position < items.size() ? items[position] : nullptr, action);
    return action;
}

QAction* WindowMenu::addCommand(int position, const QString& text)
{
    return insertAt(position, new QAction(text, this));
}

void WindowMenu::addSeparator(int position)
{
    auto* separator = new QAction(this);
    separator->setSeparator(true);
    insertAt(position, separator);
}

void WindowMenu::updateStates(bool minimized, bool canMinimize)
{
    restore_->setEnabled(minimized);
    size_->setEnabled(false);
    maximize_->setEnabled(false);
    minimize_->setEnabled(canMinimize && !minimized);
}
