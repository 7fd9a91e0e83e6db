# LXQt 1.2: its panel, with its notification area for StatusNotifierItems, beside openbox, the
# window manager LXQt sessions start by default.
SHELL_TITLE="LXQt 1.2"

shell_requires() { require_tools openbox lxqt-panel /usr/bin/python3; }

shell_start() {
    # Without LXQt's own folders among the configuration folders the panel starts empty.
    export XDG_CURRENT_DESKTOP=LXQt XDG_SESSION_DESKTOP=lxqt XDG_CONFIG_DIRS=/etc:/etc/xdg:/usr/share
    start_part openbox openbox --sm-disable
    wait_for "openbox" window_manager_is Openbox
    # Accessibility on, as for a screen reader: the panel's tree tells where its buttons are.
    # Qt takes it up only if the accessibility bus is there when the panel starts.
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.freedesktop.DBus.Properties.Set \
        string:org.a11y.Status string:IsEnabled variant:boolean:true >>"$TEST_DIR/dbus-send.log" 2>&1 ||
        fail "could not turn accessibility on"
    "$DESKTOPS_DIR/accessible-places" $$ >>"$TEST_DIR/shell-hooks.log" 2>&1
    start_part lxqt-panel env QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 lxqt-panel
    PANEL_PID=$PART_PID
    wait_for "the panel" has_shown_window "$PANEL_PID" 600 20
    wait_for "the panel on the accessibility bus" "$DESKTOPS_DIR/accessible-places" "$PANEL_PID"
}

shell_has_tray() { true; }

# The notification area shows each item as a button whose tool tip is the item's title, and
# places them anew as items come and go.
shell_tray_icon_geometry() {
    local places
    places=$("$DESKTOPS_DIR/accessible-places" "$PANEL_PID" "push button" | awk -F '\t' -v title="$MAIN_TITLE" '$3 == title { print $1 }')
    [ -n "$places" ] || return 1
    [ "$(wc -l <<<"$places")" -eq 1 ] || { echo "more than one icon titled $MAIN_TITLE: $places" >&2; return 1; }
    echo "$places"
}

# The task bar's buttons are check boxes to assistive programs, named after the windows' titles.
shell_task_bar_titles() { "$DESKTOPS_DIR/accessible-places" "$PANEL_PID" "check box" | cut -f2; }

# A left click on the icon asks the calculator to activate.
shell_restore_from_tray() { xdotool mousemove "$ICON_X" "$ICON_Y" click 1; }

# A right click shows the item's exported menu as a menu of the panel's own; the keyboard then
# goes down to the item (its place is the one in the exported menu) and chooses it.
shell_tray_menu_choose() { choose_from_host_menu "$1"; }

# The panel may not end on SIGTERM once its X server is gone: it goes first.
shell_stop() { stop_part "$PANEL_PID"; }
