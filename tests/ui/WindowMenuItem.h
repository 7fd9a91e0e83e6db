#pragma once
// A form's window-menu item found by its text, as a user finds it.

#include "platform/frame/FormFrame.h"
#include "platform/frame/WindowMenu.h"

#include <QAction>
#include <QString>

inline QAction* WindowMenuItem(const FormFrame& form, const QString& text)
{
    for (QAction* item : form.windowMenu()->actions())
        if (item->text() == text)
            return item;
    return nullptr;
}

// Chooses it as a click on it does; false when there is no such item.
[[nodiscard]] inline bool ChooseWindowMenuItem(const FormFrame& form, const QString& text)
{
    QAction* item = WindowMenuItem(form, text);
    if (item)
        item->trigger();
    return item != nullptr;
}
