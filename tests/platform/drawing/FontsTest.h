#pragma once

#include <QObject>

class TestFonts : public QObject {
    Q_OBJECT
private slots:
    void displayFontKeepsGrid_data();
    void displayFontKeepsGrid();
    void advanceFitsAnyMonospace_data();
    void advanceFitsAnyMonospace();
    void sansHeights_data();
    void sansHeights();
    void sansIsNarrow();
};
