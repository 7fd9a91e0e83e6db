#pragma once
// Opening an address with the user's default programs, over Qt's desktop services (which
// hand it to the desktop's opener, detached). A bare host name such as "www.example.org" is
// opened as https://www.example.org; "mailto:" addresses go to the mail program.

#include <QString>

class QWidget;

enum : int { SW_SHOWNORMAL = 1, SW_SHOWMAXIMIZED = 3 };

// Returns a value above 32 when the opener was started, 2 when nothing could open the
// address. The window, parameters, directory and show command are accepted for the shape
// of the call; the opener decides how its window appears.
int ShellExecute(QWidget* window, const QString& verb, const QString& file, const QString& parameters,
                 const QString& directory, int showCommand);
