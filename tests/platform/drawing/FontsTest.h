/*
 * Declares the display grid and sans-serif font tests; each _data slot feeds its namesake.
 */
#pragma once

#include <QObject>

class TestFonts : public QObject {
    Q_OBJECT
private slots:
    void displayFontKeepsGrid();
    void advanceFitsAnyMonospace_data();
    void advanceFitsAnyMonospace();
    void sansRoles_data();
    void sansRoles();
    void sansIsNarrow();
};
