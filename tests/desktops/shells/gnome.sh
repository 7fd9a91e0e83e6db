# GNOME Shell 43 as an X11 session on the runner's X server, with the AppIndicator extension
# showing StatusNotifierItems in its top bar. gnome-no-tray.sh and gnome-wayland.sh build on
# this file.
#
# What GNOME does differently:
# - The shell draws its top bar and menus itself: there is no X window to find the icon or a
#   menu item by. Their places come from the shell's accessibility tree (gnome-places), so
#   accessibility is on in this session, as for a user with a screen reader.
# - The extension opens the item's menu on a single left click and asks the item to activate
#   only on a double click; it never asks for the menu (ContextMenu), and an item without an
#   exported menu is not shown at all. So the calculator comes back from this tray by "Anzeigen"
#   in the menu the single click opens. A double click works too, but not reliably at first:
#   until the item has once been activated, the extension opens the menu at the first press, and
#   the open menu may take the second press for its own.
# - It needs a system bus (a second private bus stands in) and starts in the overview.
# - It has no task bar: the overview and the window switcher show the windows the window manager
#   lists, less those that ask to be left out, which is the runner's default view of a task bar.

SHELL_TITLE="GNOME Shell 43 (X11, AppIndicator extension)"
GNOME_EXTENSIONS="['ubuntu-appindicators@ubuntu.com']"
GNOME_HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

shell_requires() {
    require_tools gnome-shell gsettings /usr/bin/python3
    /usr/bin/python3 -c 'import pyatspi' 2>/dev/null || skip "python3-pyatspi is not installed"
    [[ $GNOME_EXTENSIONS == "[]" ]] || [ -d /usr/share/gnome-shell/extensions/ubuntu-appindicators@ubuntu.com ] ||
        skip "gnome-shell-extension-appindicator is not installed"
}

# The settings a session keeps in dconf, here inside the test's own HOME.
gnome_settings() {
    gsettings set org.gnome.shell enabled-extensions "$GNOME_EXTENSIONS" &&
        # The pointer parked in the top-left corner would open the overview.
        gsettings set org.gnome.desktop.interface enable-hot-corners false &&
        # The session's own notices (no screen lock without GNOME's display manager) would slide
        # in over the top of the screen at a moment of their choosing.
        gsettings set org.gnome.desktop.notifications show-banners false &&
        gsettings set org.gnome.desktop.interface toolkit-accessibility true ||
        fail "could not write GNOME's settings"
}

shell_start() {
    start_bus system DBUS_SYSTEM_BUS_ADDRESS
    export XDG_CURRENT_DESKTOP=GNOME
    gnome_settings
    start_part gnome-shell gnome-shell --x11 --replace --sm-disable
    SHELL_PID=$PART_PID
    wait_for "mutter as the window manager" window_manager_is "GNOME Shell"
    gnome_leave_overview
}

gnome_shell_property() {
    bus_property org.gnome.Shell /org/gnome/Shell org.gnome.Shell "$1"
}
overview_is() { [ "$(gnome_shell_property OverviewActive)" = "(<$1>,)" ]; }

# The shell opens the overview once it has started; a user leaves it to reach the windows.
gnome_leave_overview() {
    wait_for "the overview at the shell's start" overview_is true
    bus_call org.gnome.Shell /org/gnome/Shell org.freedesktop.DBus.Properties.Set \
        org.gnome.Shell OverviewActive '<false>' >/dev/null || fail "the shell refused to leave the overview"
    wait_for "the overview to close" overview_is false
}

shell_has_tray() { true; }

# gnome_places ROLE NAME: what the shell shows with that role and name, "X Y W H" a line.
gnome_places() { "$GNOME_HERE/gnome-places" "$SHELL_PID" "$1" "$2" 2>>"$E2E_DIR/gnome-places.log"; }

# The item's button in the top bar, named after the item's title, the application's name.
shell_tray_icon_geometry() {
    local places
    places=($(gnome_places menu "$MAIN_TITLE"))
    [ ${#places[@]} -eq 4 ] || return 1
    echo "${places[@]}"
}

# gnome_click X Y BUTTON: a click the shell sees as the user's.
gnome_click() { xdotool mousemove "$1" "$2" click "$3"; }

# Sets GNOME_ITEM_X/GNOME_ITEM_Y to the centre of the shown menu item TEXT (its label), once it
# has stayed put for two looks in a row: the menu slides in as it opens.
gnome_item_seen_at=
gnome_find_menu_item() {
    local places
    places=($(gnome_places label "$1"))
    [ ${#places[@]} -eq 4 ] || { gnome_item_seen_at=; return 1; }
    [ "${places[*]}" = "$gnome_item_seen_at" ] || { gnome_item_seen_at=${places[*]}; return 1; }
    GNOME_ITEM_X=$((places[0] + places[2] / 2))
    GNOME_ITEM_Y=$((places[1] + places[3] / 2))
}

# A left click opens the item's menu here; the shell shows it and a click chooses.
shell_tray_menu_choose() {
    gnome_click "$ICON_X" "$ICON_Y" 1
    gnome_item_seen_at=
    wait_for "the tray menu with '$1'" gnome_find_menu_item "$1"
    gnome_click "$GNOME_ITEM_X" "$GNOME_ITEM_Y" 1
}

shell_restore_from_tray() { shell_tray_menu_choose Anzeigen; }

shell_stop() {
    [ -n "${SHELL_PID:-}" ] && stop_part "$SHELL_PID"
}
