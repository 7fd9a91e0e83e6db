#pragma once

#include <QMenu>

// The menu of a window's title-bar icon: the desktop's standard commands, to which a form adds
// its own. Every command has an id; choosing one emits commandTriggered(id).
class WindowMenu : public QMenu {
    Q_OBJECT
public:
    // The standard commands. A form's own ids must differ from these.
    enum Command : unsigned {
        Size = 0xF000,
        Move = 0xF010,
        Minimize = 0xF020,
        Maximize = 0xF030,
        Close = 0xF060,
        Restore = 0xF120,
    };

    // Starts with the standard items, captioned as the German desktop does.
    explicit WindowMenu(QWidget* owner);

    // Inserts before the item at 'position' (counted from 0 at the top, separators included);
    // a position past the end appends.
    QAction* addCommand(int position, unsigned id, const QString& text);
    void addSeparator(int position);

    // The command of an item, 0 for a separator; the item of a command, or nullptr.
    static unsigned commandOf(const QAction* action);
    QAction* action(unsigned id) const;

    // Greys what a fixed-size window cannot do in its current state.
    void updateStates(bool minimized, bool canMinimize);

signals:
    void commandTriggered(unsigned id);

private:
    QAction* insertAt(int position, QAction* action);
};
