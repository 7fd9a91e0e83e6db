/*
 * Declares the font tests; a _data slot supplies the rows for its namesake.
 */
#pragma once

#include <QObject>

class TestFonts : public QObject {
    Q_OBJECT
private slots:
    void DisplayFontKeepsGrid_data();
    void DisplayFontKeepsGrid();
    void AdvanceFitsAnyMonospace_data();
    void AdvanceFitsAnyMonospace();
    void SansHeights_data();
    void SansHeights();
    void SansIsNarrowLikeTheOriginal();
};
