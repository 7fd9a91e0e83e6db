# KDE Plasma 5.27 on X11: KWin, the Plasma shell with its default panel (task manager and system
# tray), and kded5, whose StatusNotifierWatcher the tray hosts its items through, as a Plasma
# session starts them. Plasma shows no X (XEmbed) tray icons without its proxy: the calculator
# goes there as a StatusNotifierItem. An application's item shows in the panel's tray row by
# default, not among the hidden items behind the tray's arrow.
SHELL_TITLE="KDE Plasma 5.27"
KDED_PID= KWIN_PID= PLASMA_PID= SHELL_PATH=

shell_requires() {
    require_tools kwin_x11 plasmashell kded5 dbus-update-activation-environment getconf /usr/bin/python3
    /usr/bin/python3 -c 'import pyatspi' 2>/dev/null || skip "python3-pyatspi is not installed"
}

shell_start() {
    export XDG_CURRENT_DESKTOP=KDE XDG_SESSION_DESKTOP=KDE KDE_FULL_SESSION=true KDE_SESSION_VERSION=5
    # The parts run with the system's own PATH, as after a login: on a first start kded5 waits
    # for the settings updates of a fresh home, and a slow python found first on another PATH
    # would hold the tray back for half a minute.
    SHELL_PATH=$(getconf PATH)
    # What the bus starts on demand (the global shortcuts, the activity manager) learns the
    # session from the bus; without it the tray host comes up much later.
    PATH=$SHELL_PATH dbus-update-activation-environment DISPLAY HOME XDG_CONFIG_HOME XDG_CACHE_HOME XDG_DATA_HOME \
        XDG_STATE_HOME XDG_RUNTIME_DIR XDG_CURRENT_DESKTOP XDG_SESSION_DESKTOP XDG_SESSION_TYPE KDE_FULL_SESSION \
        KDE_SESSION_VERSION PATH >>"$E2E_DIR/plasma-environment.log" 2>&1 ||
        fail "could not pass the session's environment to the bus"
    start_part kded5 env PATH="$SHELL_PATH" kded5
    KDED_PID=$PART_PID
    start_part kwin env PATH="$SHELL_PATH" kwin_x11
    KWIN_PID=$PART_PID
    wait_for "KWin" window_manager_is KWin
    start_plasmashell
    # A window centred before the panel has its place kept free would be centred on the whole
    # screen, not on the free area.
    wait_for "the panel's place kept free of windows" panel_space_reserved
}

# Always accessible: where the tray and the task manager show their buttons is read from the
# shell's accessibility tree.
start_plasmashell() {
    start_part plasmashell env PATH="$SHELL_PATH" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 plasmashell
    PLASMA_PID=$PART_PID
    wait_for "the panel" find_panel
    # Asked right after its start, the shell's accessibility tree may lack the panel's buttons.
    wait_for "the panel's buttons on the accessibility bus" eval '[ -n "$(panel_buttons tray)" ]'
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

# panel_buttons tray|task [NAME]: prints "X Y W H NAME" of each button that the panel shows in
# its tray or its task manager (both name their buttons by the title), only those named NAME if
# given. The task manager's entries (and its launchers) fill the panel's height, the tray's
# icons sit within it.
panel_buttons() {
    find_panel || return 1
    "$DESKTOPS_DIR/plasma-buttons" ${2+"$2"} 2>>"$E2E_DIR/shell-hooks.log" |
        awk -v panel="$PANEL" -v kind="$1" 'BEGIN { split(panel, p, " ") }
            $1 >= p[1] && $2 >= p[2] && $1 + $3 <= p[1] + p[3] && $2 + $4 <= p[2] + p[4] &&
            ($4 == p[4]) == (kind == "task")'
}

# panel_button tray|task NAME: prints "X Y W H" of the one button of that name there; fails if
# there is none, or more than one.
panel_button() {
    local places
    places=$(panel_buttons "$1" "$2" | cut -d' ' -f1-4)
    [ -n "$places" ] && [ "$(wc -l <<<"$places")" -eq 1 ] || return 1
    echo "$places"
}

# The task manager's entries by their titles (its launchers, named after their programs, among
# them).
shell_task_bar_titles() { panel_buttons task | cut -d' ' -f5-; }

# settled_panel_button tray|task NAME: as panel_button, once the button has stayed in its place
# for two looks in a row (a panel just started still lays out its launchers and icons). The last
# look is kept in a file: the hooks run in subshells.
settled_panel_button() {
    local place last file=$E2E_DIR/panel-button-$1
    place=$(panel_button "$@") || { rm -f "$file"; return 1; }
    last=$(cat "$file" 2>/dev/null)
    echo "$place" >"$file"
    [ "$place" = "$last" ] || return 1
    echo "$place"
}

# Found in the panel, the icon is in the tray's row, not in the popup of hidden items.
shell_tray_icon_geometry() { settled_panel_button tray "$MAIN_TITLE"; }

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
    rm -f "$E2E_DIR/panel-button-task"
    wait_for "the calculator's entry in the task manager" eval 'place=$(settled_panel_button task "$MAIN_TITLE")'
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

# Plasma's own step, before Beenden: the shell ends while the calculator waits in its tray.
# Plasma's watcher, which stays, keeps the gone tray on its list: the calculator must see for
# itself that the tray went, and come back minimized; the shell, started anew, shows it in
# its task manager, whose entry brings it back.
plasma_steps=()
for entry in "${SCENARIO_STEPS[@]}"; do
    [ "${entry%%|*}" = tray-quit ] &&
        plasma_steps+=("shell-gone|when the shell ends while it waits in the tray, it comes back minimized, within reach of the restarted shell's task manager")
    plasma_steps+=("$entry")
done
SCENARIO_STEPS=("${plasma_steps[@]}")

step_shell-gone() {
    menu_command t
    wait_for "Send to Tray to hide the calculator" is_unmapped "$APP_WIN"
    wait_for "the tray icon's place in the shell" find_tray_icon
    stop_part "$PLASMA_PID"
    wait_for "the calculator back, minimized, once the shell has gone" wm_state_is "$APP_WIN" Iconic
    in_task_bar "$APP_WIN" || fail "with the shell gone the minimized calculator is not in the window list"
    start_plasmashell
    shell_restore_from_taskbar
    wait_for "the calculator back from the task manager" eval 'is_viewable "$APP_WIN" && wm_state_is "$APP_WIN" Normal'
    park_pointer
    is_at "$APP_WIN" "$WIN_X" "$WIN_Y" || fail "back from the task manager the window is at ($(origin "$APP_WIN")), it was at ($WIN_X $WIN_Y)"
    wait_for "the keyboard focus on the calculator" calculator_has_focus
    expect_display "$REMEMBERED" "after the shell went and came back"
}
