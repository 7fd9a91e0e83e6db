#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>

// Follows a change of the X screen's scale after start-up. Qt takes the scale from the Xft.dpi
// resource (Xft.dpi / 96) once, when it connects; a desktop that publishes it later (Xwayland
// started for this very program, before the compositor wrote its settings) or changes it
// would leave the windows at the first scale. On a change of the root window's
// RESOURCE_MANAGER this sets every screen's scale to the new Xft.dpi / 96, rounded as Qt rounds
// it, and gives the program's own windows their sizes at that scale, each about its centre, so
// they come out as a start at that scale draws them: in as many device pixels, text and pictures
// drawn for them. Windows the window manager does not manage (a tray icon, menus) are left to
// their owners.
//
// Does nothing off X, and where the user chose the scale for Qt (QT_ENABLE_HIGHDPI_SCALING=0,
// QT_SCREEN_SCALE_FACTORS, QT_FONT_DPI, QT_USE_PHYSICAL_DPI): the choice stands.
class ScreenScaleFollower : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    ScreenScaleFollower();
    ~ScreenScaleFollower() override;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    void follow();

    unsigned root_ = 0;
    // The Xft.dpi the screens are scaled for now; 96 without one, as Qt takes it.
    int dpi_ = 0;
    bool pending_ = false;
};
