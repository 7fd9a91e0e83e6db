# Xfce 4.18: its window manager xfwm4 and its panel, whose notification area hosts both kinds
# of tray icon (StatusNotifierItem over D-Bus, and XEmbed), as a default Xfce session starts them.
SHELL_TITLE="Xfce 4.18"

shell_requires() { require_tools xfwm4 xfce4-panel /usr/bin/python3; }

shell_start() {
    export XDG_CURRENT_DESKTOP=XFCE XDG_SESSION_DESKTOP=xfce
    start_part xfwm4 xfwm4 --sm-client-disable
    wait_for "xfwm4" window_manager_is Xfwm4
    start_part xfce4-panel xfce4-panel --sm-client-disable
    PANEL_PID=$PART_PID
    wait_for "the panel" has_shown_window "$PANEL_PID" 600 20
    # Its task list is read from its accessibility tree, which GTK offers by itself.
    wait_for "the panel on the accessibility bus" "$DESKTOPS_DIR/accessible-places" "$PANEL_PID"
}

shell_has_tray() { true; }

# The notification area is a plug-in that runs in a process of its own and shows inside the
# panel through a window of its own; it draws each item as a square button, from the right end.
# With the calculator's the only item there, its icon is the square at the right of that window.
shell_tray_icon_geometry() {
    local items tray w facts
    items=$(sni_items)
    [ -n "$items" ] && [ "$(wc -l <<<"$items")" -eq 1 ] || { echo "items at the watcher: ${items:-none}" >&2; return 1; }
    tray=$(ps --ppid "$PANEL_PID" -o pid=,args= | awk '/libsystray/ { print $1; exit }')
    [ -n "$tray" ] || { echo "no notification area plug-in running" >&2; return 1; }
    for w in $(xdotool search --onlyvisible --pid "$tray" 2>/dev/null); do
        facts=($(window_facts "$w")) || continue
        ((facts[2] >= facts[3] && facts[3] >= 16)) || continue
        echo "$((facts[0] + facts[2] - facts[3])) ${facts[1]} ${facts[3]} ${facts[3]}"
        return 0
    done
    echo "the notification area shows no window big enough for an icon" >&2
    return 1
}

# The panel's task list: a toggle button for each window, named after its title.
shell_task_bar_titles() { "$DESKTOPS_DIR/accessible-places" "$PANEL_PID" "toggle button" | cut -f2; }

# A left click on the icon asks the calculator to activate.
shell_restore_from_tray() { xdotool mousemove "$ICON_X" "$ICON_Y" click 1; }

# A right click shows the item's exported menu as a menu of the panel's own; the keyboard then
# goes down to the item (its place is the one in the exported menu) and chooses it.
shell_tray_menu_choose() { choose_from_host_menu "$1"; }

shell_stop() {
    stop_part "$PANEL_PID"
}
