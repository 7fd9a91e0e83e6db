#pragma once
// The texts and numbers of the calculator's commands outside its face: the application's
// title, the four commands its window menu gains and the tray icon's menu.

#include <array>
#include <string_view>

namespace Face {

// Names the program in task bars and window lists, and is the tray icon's tip (at most 63
// characters).
inline constexpr std::string_view ApplicationTitle = "VALKARO-Rechner";

// The window menu's own commands, by the number WM_SYSCOMMAND carries; compare that number with
// its low four bits cleared.
inline constexpr unsigned SC_TOTRAY = 0xF200;
inline constexpr unsigned SC_INFO = 0xF210;
inline constexpr unsigned SC_EMAIL = 0xF220;
inline constexpr unsigned SC_WEB = 0xF230;

struct MenuCommand {
    int Position; // counted from 0 at the top of the standard window menu
    unsigned Command;
    std::string_view Text; // "&" marks the access key
};

// First a separator at this position, then the commands, between the standard items and Close.
inline constexpr int SystemMenuSeparatorPosition = 5;
inline constexpr std::array<MenuCommand, 4> SystemMenuCommands{{
    {6, SC_INFO, "&Info ..."},
    {7, SC_WEB, "&Valkaro im WWW"},
    {8, SC_EMAIL, "&E-Mail an VALKARO"},
    {9, SC_TOTRAY, "Send to &Tray"},
}};

// The message the tray icon calls back with (WM_USER + 1).
inline constexpr unsigned WM_TRAYICON = 0x0401;

struct MenuItem {
    std::string_view Name;
    std::string_view Text;
};

// The tray icon's menu, PopupMenu1, in this order: bring the calculator back, end the program.
inline constexpr std::string_view TrayMenuName = "PopupMenu1";
inline constexpr MenuItem Anzeigen1{"Anzeigen1", "Anzeigen"};
inline constexpr MenuItem beenden1{"beenden1", "Beenden"};

// A new e-mail to ContactAddress opens as this scheme followed by the address.
inline constexpr std::string_view MailScheme = "mailto:";

} // namespace Face
