/*
 * Builds a window menu on a QMenu and keeps the id of a command as a dynamic property of its
 * action. Items get in through Insert: Reset uses it for the standard ones, InsertMenu for the
 * program's own. A choice travels from QMenu::triggered through IdOf to the handler set with
 * SetCommandHandler.
 */
#include "SystemMenu.h"

#include "FormFrame.h"

#include <QAction>
#include <QMenu>

namespace {

constexpr const char* IdProperty = "systemMenuId";

unsigned IdOf(const QAction* action)
{
    return action->property(IdProperty).toUInt();
}

} // namespace

TSystemMenu::TSystemMenu(QWidget* owner)
    : menu_(new QMenu(owner))
{
    QObject::connect(menu_, &QMenu::triggered, menu_, [this](QAction* action) {
        // The handler is read at the moment of the choice, so it can be set or replaced after
        // construction; while there is none, a choice is dropped.
        if (handler_)
            handler_(IdOf(action));
    });
    Reset();
}

void TSystemMenu::SetCommandHandler(std::function<void(unsigned)> handler)
{
    handler_ = std::move(handler);
}

void TSystemMenu::Reset()
{
    menu_->clear();
    struct TStandardItem {
        const char* text;
        unsigned id;
    };
    // Captioned as the German desktop does; 0 marks the separator.
    static constexpr TStandardItem standard[] = {
        {"&Wiederherstellen", SC_RESTORE},
        {"&Verschieben", SC_MOVE},
        {"&Größe ändern", SC_SIZE},
        {"Mi&nimieren", SC_MINIMIZE},
        {"Ma&ximieren", SC_MAXIMIZE},
        {nullptr, 0},
        {"&Schließen\tAlt+F4", SC_CLOSE},
    };
    for (const TStandardItem& item : standard) {
        // ~0u lies past the last index, so Insert appends and the menu keeps the order of the
        // table.
        if (item.text)
            Insert(~0u, MF_BYPOSITION | MF_STRING, item.id, QString::fromUtf8(item.text));
        else
            Insert(~0u, MF_BYPOSITION | MF_SEPARATOR, 0, {});
    }
    // Assumes a window that is not minimized and can be. For a window in another state,
    // UpdateStates must be called again after a Reset.
    UpdateStates(false, true);
}

bool TSystemMenu::Insert(unsigned position, unsigned flags, unsigned id, const QString& text)
{
    const QList<QAction*> actions = menu_->actions();
    QAction* before = nullptr;
    if (flags & MF_BYPOSITION) {
        // The seven standard items have positions 0 to 6, so 5 inserts before the separator, while
        // 7 or more leaves 'before' null, which insertAction takes as append.
        if (position < static_cast<unsigned>(actions.size()))
            before = actions[static_cast<int>(position)];
    } else {
        // Here 'position' is an id. Separators carry none and would read as 0, so they are skipped
        // rather than matched by a search for 0.
        for (QAction* action : actions) {
            if (!action->isSeparator() && IdOf(action) == position) {
                before = action;
                break;
            }
        }
        if (!before)
            return false;
    }

    auto* action = new QAction(menu_);
    if (flags & MF_SEPARATOR) {
        action->setSeparator(true);
    } else {
        action->setText(text);
        action->setProperty(IdProperty, id);
    }
    menu_->insertAction(before, action);
    return true;
}

void TSystemMenu::UpdateStates(bool minimized, bool canMinimize)
{
    for (QAction* action : menu_->actions()) {
        if (action->isSeparator())
            continue;
        switch (IdOf(action)) {
        case SC_RESTORE: action->setEnabled(minimized); break;
        case SC_SIZE:
        case SC_MAXIMIZE: action->setEnabled(false); break;
        // A window that is already minimized cannot be minimized again, so this item and Restore
        // are not enabled together.
        case SC_MINIMIZE: action->setEnabled(canMinimize && !minimized); break;
        default: break; // Move, Close and the program's own items stay as they are
        }
    }
}

void TSystemMenu::Popup(const QPoint& globalPos)
{
    menu_->popup(globalPos);
}

bool TSystemMenu::IsOpen() const
{
    return menu_->isVisible();
}

QList<TSystemMenuItem> TSystemMenu::Items() const
{
    QList<TSystemMenuItem> items;
    for (const QAction* action : menu_->actions()) {
        if (action->isSeparator())
            items.append({QString(), 0, action->isEnabled(), true});
        else
            items.append({action->text(), IdOf(action), action->isEnabled(), false});
    }
    return items;
}

HMENU GetSystemMenu(TFormFrame* window, bool revert)
{
    if (!window)
        return nullptr;
    // Reverting also drops the program's own items; a caller that still wants them has to fetch
    // the menu with revert=false and insert them again.
    if (revert) {
        window->SystemMenu()->Reset();
        return nullptr;
    }
    return window->SystemMenu();
}

bool InsertMenu(HMENU menu, unsigned position, unsigned flags, unsigned idNewItem, const QString& text)
{
    return menu && menu->Insert(position, flags, idNewItem, text);
}
