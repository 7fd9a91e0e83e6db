# KDE Plasma 5.27 on X11: KWin, the Plasma shell with its default panel (task manager and system
# tray), and kded5, whose StatusNotifierWatcher the tray hosts its items through, as a Plasma
# session starts them. Plasma shows no X (XEmbed) tray icons without its proxy: the calculator
# goes there as a StatusNotifierItem. An application's item shows in the panel's tray row by
# default, not among the hidden items behind the tray's arrow.
SHELL_TITLE="KDE Plasma 5.27"
KDED_PID= KWIN_PID= PLASMA_PID=

shell_requires() {
    require_tools kwin_x11 plasmashell kded5 dbus-update-activation-environment getconf /usr/bin/python3
    /usr/bin/python3 -c 'import pyatspi' 2>/dev/null || skip "python3-pyatspi is not installed"
}

shell_start() {
    export XDG_CURRENT_DESKTOP=KDE XDG_SESSION_DESKTOP=KDE KDE_FULL_SESSION=true KDE_SESSION_VERSION=5
    # The parts run with the system's own PATH, as after a login: on a first start kded5 waits
    # for the settings updates of a fresh home, and a slow python found first on another PATH
    # would hold the tray back for half a minute.
    local path
    path=$(getconf PATH)
    # What the bus starts on demand (the global shortcuts, the activity manager) learns the
    # session from the bus; without it the tray host comes up much later.
    PATH=$path dbus-update-activation-environment DISPLAY HOME XDG_CONFIG_HOME XDG_CACHE_HOME XDG_DATA_HOME \
        XDG_STATE_HOME XDG_RUNTIME_DIR XDG_CURRENT_DESKTOP XDG_SESSION_DESKTOP XDG_SESSION_TYPE KDE_FULL_SESSION \
        KDE_SESSION_VERSION PATH >>"$E2E_DIR/plasma-environment.log" 2>&1 ||
        fail "could not pass the session's environment to the bus"
    start_part kded5 env PATH="$path" kded5
    KDED_PID=$PART_PID
    start_part kwin env PATH="$path" kwin_x11
    KWIN_PID=$PART_PID
    wait_for "KWin" window_manager_is KWin
    # Always accessible: where the tray and the task manager show their buttons is read from
    # the shell's accessibility tree.
    start_part plasmashell env PATH="$path" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 plasmashell
    PLASMA_PID=$PART_PID
    wait_for "the panel" find_panel
    # A window centred before the panel has its place kept free would be centred on the whole
    # screen, not on the free area.
    wait_for "the panel's place kept free of windows" panel_space_reserved
}

panel_space_reserved() {
    local area
    area=($(work_area))
    ((area[2] * area[3] < SCREEN_WIDTH * SCREEN_HEIGHT))
}

# The runner's place for the pointer, the bottom left corner, is the panel's launcher here,
# whose tool tip would hide part of the screen: the top right of the free area is empty.
park_pointer() {
    local area
    area=($(work_area))
    xdotool mousemove $((area[0] + area[2] - 20)) $((area[1] + 20))
}

shell_has_tray() { true; }

# Sets PANEL to "X Y W H" of Plasma's panel: the shell's dock window.
find_panel() {
    local w facts
    for w in $(xdotool search --onlyvisible --pid "$PLASMA_PID" 2>/dev/null); do
        [[ $(window_types "$w") == *_NET_WM_WINDOW_TYPE_DOCK* ]] || continue
        facts=($(window_facts "$w")) || continue
        PANEL="${facts[*]:0:4}"
        return 0
    done
    return 1
}

# panel_button NAME: prints "X Y W H" of the one button of that name that the panel shows
# (the tray's items and the task manager's entries are buttons named by their title). Fails if
# there is none, or more than one.
panel_button() {
    local places
    find_panel || return 1
    places=$("$DESKTOPS_DIR/plasma-buttons" "$1" 2>>"$E2E_DIR/shell-hooks.log" |
        awk -v panel="$PANEL" 'BEGIN { split(panel, p, " ") }
            $1 >= p[1] && $2 >= p[2] && $1 + $3 <= p[1] + p[3] && $2 + $4 <= p[2] + p[4] { print $1, $2, $3, $4 }')
    [ -n "$places" ] && [ "$(wc -l <<<"$places")" -eq 1 ] || return 1
    echo "$places"
}

# While the calculator waits in the tray the task manager has no entry for it: the one button
# of its title in the panel is then the tray's item. Found there, it is in the tray's row, not
# in the popup of hidden items.
shell_tray_icon_geometry() { panel_button "$MAIN_TITLE"; }

# A left click asks the item to activate.
shell_restore_from_tray() { xdotool mousemove "$ICON_X" "$ICON_Y" click 1; }

# A right click opens the shell's own menu, made from the menu the item exports; its entries
# are in the exported order, all of one height.
shell_tray_menu_choose() {
    local entries index count
    entries=$(sni_menu | cut -d' ' -f2-)
    index=$(grep -n -x -F -- "$1" <<<"$entries" | cut -d: -f1)
    [ -n "$index" ] || fail "the item's menu holds no '$1' (it holds '${entries//$'\n'/, }')"
    count=$(wc -l <<<"$entries")
    xdotool mousemove "$ICON_X" "$ICON_Y" click 3
    wait_for "Plasma's menu of the tray item" find_plasma_menu
    click_menu_item "$PLASMA_MENU" "$index" "$count"
}
find_plasma_menu() {
    local w menus=()
    for w in $(xdotool search --onlyvisible --pid "$PLASMA_PID" 2>/dev/null); do
        [[ $(window_types "$w") == *_NET_WM_WINDOW_TYPE_POPUP_MENU* ]] && menus+=("$w")
    done
    [ ${#menus[@]} -eq 1 ] || return 1
    PLASMA_MENU=${menus[0]}
}

# A click on the calculator's entry in the task manager.
shell_restore_from_taskbar() {
    local place
    wait_for "the calculator's entry in the task manager" eval 'place=$(panel_button "$MAIN_TITLE")'
    set -- $place
    xdotool mousemove $(($1 + $3 / 2)) $(($2 + $4 / 2)) click 1
}

# The shell's parts, then what the bus started for them (the global shortcuts, the activity
# manager, the accessibility bus), while the X server they draw on is still there.
shell_stop() {
    local bus helper
    bus=$(bus_call org.freedesktop.DBus /org/freedesktop/DBus org.freedesktop.DBus.GetConnectionUnixProcessID \
        org.freedesktop.DBus | sed -n 's/^(uint32 \([0-9]*\),)$/\1/p')
    stop_part "$PLASMA_PID"
    stop_part "$KWIN_PID"
    stop_part "$KDED_PID"
    [ -n "$bus" ] || return 0
    for helper in $(pgrep -P "$bus"); do
        stop_part "$helper"
    done
}
