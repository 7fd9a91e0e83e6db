#include "Beep.h"

#include <QApplication>

void MessageBeep(unsigned /*type*/)
{
    // Every beep type sounds the same bell: X11 has just the one.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        QApplication::beep();
}
