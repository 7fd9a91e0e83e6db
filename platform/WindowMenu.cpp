/*
 * Fills a menu with the standard window commands and lets a form insert its own among them. The id
 * of a command travels as its action's data: addCommand stores it, commandOf reads it back, and
 * the connection to triggered passes it on as commandTriggered.
 */
#include "WindowMenu.h"

WindowMenu::WindowMenu(QWidget* owner) : QMenu(owner)
{
    connect(this, &QMenu::triggered, this, [this](QAction* action) { emit commandTriggered(commandOf(action)); });
    // insertAt appends for -1, so the order of these calls is the order of the menu from top to
    // bottom.
    addCommand(-1, Restore, QStringLiteral("&Wiederherstellen"));
    addCommand(-1, Move, QStringLiteral("&Verschieben"));
    addCommand(-1, Size, QStringLiteral("&Größe ändern"));
    addCommand(-1, Minimize, QStringLiteral("Mi&nimieren"));
    addCommand(-1, Maximize, QStringLiteral("Ma&ximieren"));
    addSeparator(-1);
    addCommand(-1, Close, QStringLiteral("&Schließen\tAlt+F4"));
    updateStates(false, true);
}

QAction* WindowMenu::insertAt(int position, QAction* action)
{
    const QList<QAction*> items = actions();
    // A negative position or one past the last item gives nullptr, which insertAction takes as
    // append.
    insertAction(position >= 0 && position < items.size() ? items[position] : nullptr, action);
    return action;
}

QAction* WindowMenu::addCommand(int position, unsigned id, const QString& text)
{
    auto* action = new QAction(text, this);
    action->setData(id);
    return insertAt(position, action);
}

void WindowMenu::addSeparator(int position)
{
    auto* separator = new QAction(this);
    separator->setSeparator(true);
    insertAt(position, separator);
}

unsigned WindowMenu::commandOf(const QAction* action)
{
    return action->data().toUInt();
}

QAction* WindowMenu::action(unsigned id) const
{
    // A separator has no data and would read as 0, so it is left out of the search.
    for (QAction* item : actions())
        if (!item->isSeparator() && commandOf(item) == id)
            return item;
    return nullptr;
}

void WindowMenu::updateStates(bool minimized, bool canMinimize)
{
    // Relies on the four standard items looked up here being in the menu; the constructor adds
    // them before its first call.
    action(Restore)->setEnabled(minimized);
    action(Size)->setEnabled(false);
    action(Maximize)->setEnabled(false);
    action(Minimize)->setEnabled(canMinimize && !minimized);
}
