#pragma once

#include <QList>
#include <QPoint>
#include <QString>

#include <functional>

class QMenu;
class QWidget;
class TFormFrame;

// The window menu the program extends with its own commands, in the shape of
// the calls its forms were written against.

enum : unsigned {
    WM_SYSCOMMAND = 0x0112,

    SC_SIZE = 0xF000,
    SC_MOVE = 0xF010,
    SC_MINIMIZE = 0xF020,
    SC_MAXIMIZE = 0xF030,
    SC_CLOSE = 0xF060,
    SC_RESTORE = 0xF120,
};

enum : unsigned {
    MF_BYCOMMAND = 0x0000, // 'position' is the id of the item to insert before
    MF_STRING = 0x0000,
    MF_BYPOSITION = 0x0400, // 'position' counts items from 0 at the top, separators included
    MF_SEPARATOR = 0x0800,
};

struct TSystemMenuItem {
    QString text; // as given, "&" mnemonics and "\t" shortcut text included
    unsigned id = 0;
    bool enabled = true;
    bool separator = false;
};

class TSystemMenu {
public:
    // The menu is owned by 'owner' (the frame) like any child widget.
    explicit TSystemMenu(QWidget* owner);

    // Called with the item's id when one is chosen.
    void SetCommandHandler(std::function<void(unsigned)> handler);

    // Puts back the standard items, dropping everything inserted.
    void Reset();
    bool Insert(unsigned position, unsigned flags, unsigned id, const QString& text);

    // Greys what a fixed-size window cannot do in its current state.
    void UpdateStates(bool minimized, bool canMinimize);

    void Popup(const QPoint& globalPos);
    bool IsOpen() const;

    QMenu* Menu() const { return menu_; }
    QList<TSystemMenuItem> Items() const;

private:
    QMenu* menu_;
    std::function<void(unsigned)> handler_;
};

using HMENU = TSystemMenu*;

// The window's own menu. With revert=true the menu goes back to the standard
// items and, as the original call does, the result is nullptr.
HMENU GetSystemMenu(TFormFrame* window, bool revert);

// Inserts before 'position' (see MF_BYPOSITION / MF_BYCOMMAND); a position
// past the end appends. Returns false for a null menu or, by command, for an
// id that is not in the menu.
bool InsertMenu(HMENU menu, unsigned position, unsigned flags, unsigned idNewItem, const QString& text);
