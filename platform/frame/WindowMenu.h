#pragma once

#include <QMenu>

// The menu of a window's title-bar icon: the desktop's standard items, to which a form adds its
// own. Every item is an action of its own; whoever owns an item connects its triggered().
class WindowMenu : public QMenu {
    Q_OBJECT
public:
    // Starts with the standard items, captioned as the German desktop does: Restore, Move,
    // Size, Minimize, Maximize, a separator, Close. They do nothing until connected.
    explicit WindowMenu(QWidget* owner);

    QAction* restoreAction() const { return restore_; }
    QAction* moveAction() const { return move_; }
    QAction* sizeAction() const { return size_; }
    QAction* minimizeAction() const { return minimize_; }
    QAction* maximizeAction() const { return maximize_; }
    QAction* closeAction() const { return close_; }

    // Inserts before the item at 'position' (counted from 0 at the top, separators included);
    // a position past the end appends.
    QAction* addCommand(int position, const QString& text);
    void addSeparator(int position);

    // Greys what a fixed-size window cannot do in its current state.
    void updateStates(bool minimized, bool canMinimize);

private:
    QAction* insertAt(int position, QAction* action);

    QAction* restore_;
    QAction* move_;
    QAction* size_;
    QAction* minimize_;
    QAction* maximize_;
    QAction* close_;
};
