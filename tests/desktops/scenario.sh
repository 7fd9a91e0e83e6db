# The scenario every desktop shell goes through, step by step, the same in each. A step is a
# function step_NAME; run_scenario runs them in this order, each depending on the ones before.
# What differs between shells is in the shell's hooks (tests/desktops/shells/NAME.sh): where its
# tray icon is, how it brings a window back from the tray, how its tray menu is used.

# NAME | what the step shows
SCENARIO_STEPS=(
    "centred|the calculator starts centred on the screen's free area"
    "above|it stays above another window that has the focus"
    "menu-key|the Menu key opens its window menu under the title-bar icon"
    "menu-icon|a click on the title-bar icon opens the window menu; Info opens from it without a task-bar entry of its own"
    "minimize|it minimizes to the task bar and comes back on top with its display"
    "tray|Send to Tray puts its icon into the tray (registered and drawn), the window and its task-bar entry go"
    "tray-restore|it comes back from the tray where it was, on top, with its display and memory"
    "tray-quit|Beenden from the tray menu ends the program and the icon goes"
)

run_scenario() {
    local entry
    for entry in "${SCENARIO_STEPS[@]}"; do
        run_step "${entry%%|*}" "${entry#*|}"
        [ "${entry%%|*}" = tray-restore ] && [ -n "$SCENARIO_SCREENSHOT" ] && take_picture_for_docs
    done
    CURRENT_STEP=done
}

# What the calculator holds through the scenario: 12+3= gives 15, M+ keeps it, C clears, 7=.
SHOWN=7
REMEMBERED=15

step_centred() {
    start_program
    local facts area
    facts=($(window_facts "$APP_WIN")) || fail "the calculator window went away"
    area=($(work_area))
    local dx=$((2 * facts[0] + facts[2] - 2 * area[0] - area[2]))
    local dy=$((2 * facts[1] + facts[3] - 2 * area[1] - area[3]))
    # Twice the distance between the centres, so an odd size may leave half a pixel.
    ((dx >= -1 && dx <= 1 && dy >= -1 && dy <= 1)) ||
        fail "the window is at ${facts[2]}x${facts[3]}+${facts[0]}+${facts[1]}, not centred in the free area ${area[2]}x${area[3]}+${area[0]}+${area[1]}"
    focus_calculator
    type_keys "12+3="
    expect_display 15
    type_keys "mc7="
    expect_display "$SHOWN"
    read -r WIN_X WIN_Y < <(origin "$APP_WIN")
}

# The free area of the screen that the window manager leaves beside the panels: "X Y W H".
work_area() {
    local area
    area=$(xprop -root -notype _NET_WORKAREA 2>/dev/null | sed -n 's/^_NET_WORKAREA = //p' | tr -d ,)
    set -- $area
    if [ $# -ge 4 ]; then echo "$1 $2 $3 $4"; else echo "0 0 $SCREEN_WIDTH $SCREEN_HEIGHT"; fi
}

# Another program's window, larger than the calculator and over the same place, gets the focus
# by a click on it, as a user gives it.
step_above() {
    local area
    area=($(work_area))
    local x=$((area[0] + area[2] / 2 - 350)) y=$((area[1] + area[3] / 2 - 280))
    start_part other-window xmessage -geometry "700x560+$x+$y" -name other-window "another program's window"
    local other_pid=$PART_PID
    # xmessage sets no _NET_WM_PID: it is found by the instance name given to it.
    wait_for "the other window" find_other_window
    read -r ox oy < <(origin "$OTHER_WIN")
    wait_for "the focus on the other window, clicked" click_for_focus "$OTHER_WIN" $((ox + 20)) $((oy + 20))
    park_pointer
    local cx=$((WIN_X + MAIN_WIDTH / 2)) cy=$((WIN_Y + MAIN_HEIGHT / 2))
    wait_for "the calculator above the other window" calculator_seen_at "$cx" "$cy"
    calculator_has_focus && fail "the calculator kept the focus after the click on the other window"
    stop_part "$other_pid"
    focus_calculator
}
find_other_window() {
    OTHER_WIN=$(xdotool search --onlyvisible --classname '^other-window$' 2>/dev/null | head -n 1)
    [ -n "$OTHER_WIN" ]
}
# The window manager keeps the calculator in the layer above normal windows.
kept_on_top() { [[ $(xprop -id "$APP_WIN" -notype _NET_WM_STATE 2>/dev/null) == *_NET_WM_STATE_ABOVE* ]]; }

calculator_seen_at() { [ "$(window_at "$1" "$2")" = "$((APP_WIN))" ]; }
# click_for_focus WIN X Y: WIN has the focus; if not, a click at X Y asks for it, as a user
# clicks again. GNOME's window manager lets the first click on a window that has just appeared
# go by now and then.
click_for_focus() {
    has_focus "$1" && return 0
    xdotool mousemove "$2" "$3" click 1
    return 1
}

step_menu-key() {
    WINDOW_MENU_KEY=Menu
    open_window_menu
    read -r menu_x menu_y < <(origin "$MENU_WIN")
    [ "$menu_x $menu_y" = "$((WIN_X + 1)) $((WIN_Y + 25))" ] ||
        fail "the Menu key opened the menu at ($menu_x,$menu_y), expected under the icon at ($((WIN_X + 1)),$((WIN_Y + 25)))"
    xdotool key Escape
    wait_for "Escape to close the window menu" no_menu_shown
    wait_for "the keyboard focus back on the calculator" calculator_has_focus
}

step_menu-icon() {
    WINDOW_MENU_KEY=
    menu_command i
    wait_for "the Info dialog" find_info
    local owner
    owner=$(transient_for "$INFO_WIN")
    [ -n "$owner" ] && [ $((owner)) = $((APP_WIN)) ] ||
        fail "the Info dialog is transient for '${owner:-nothing}', not for the calculator"
    wait_for "the keyboard focus on the Info dialog" has_focus "$INFO_WIN"
    # Once the window manager lists the dialog, the task bar has heard of it.
    wait_for "the window manager to list the Info dialog" eval 'xprop -root -notype _NET_CLIENT_LIST | grep -qi "$(printf "0x%x" "$INFO_WIN")"'
    task_bar_shows "$MAIN_TITLE" || fail "the task bar has no entry for the calculator while the Info dialog is open"
    task_bar_lacks "$INFO_TITLE" || fail "the Info dialog has a task-bar entry of its own"
    xdotool key Return
    wait_for "Enter to close the Info dialog" is_not_shown "$INFO_WIN"
    wait_for "the keyboard focus back on the calculator" calculator_has_focus
    wait_for "the calculator on top again after the Info dialog" kept_on_top
    expect_display "$SHOWN" "after the Info dialog"
}

step_minimize() {
    menu_command n
    wait_for "the calculator minimized" wm_state_is "$APP_WIN" Iconic
    wait_for "the minimized calculator's task-bar entry" task_bar_shows "$MAIN_TITLE"
    shell_restore_from_taskbar
    wait_for "the calculator back from the task bar" eval 'is_viewable "$APP_WIN" && wm_state_is "$APP_WIN" Normal'
    park_pointer
    is_at "$APP_WIN" "$WIN_X" "$WIN_Y" || fail "back from the task bar the window is at ($(origin "$APP_WIN")), it was at ($WIN_X $WIN_Y)"
    wait_for "the keyboard focus on the calculator" calculator_has_focus
    expect_display "$SHOWN" "back from the task bar"
    wait_for "the calculator on top after the task bar" kept_on_top
}

step_tray() {
    screenshot "$TEST_DIR/before-tray.png"
    menu_command t
    if ! shell_has_tray; then
        # No tray to go to: the window waits on the task bar instead, within reach.
        wait_for "Send to Tray without a tray to minimize the calculator" wm_state_is "$APP_WIN" Iconic
        wait_for "the minimized calculator's task-bar entry" task_bar_shows "$MAIN_TITLE"
        return
    fi
    wait_for "Send to Tray to hide the calculator" is_unmapped "$APP_WIN"
    wait_for "the calculator in the tray to leave the task bar" task_bar_lacks "$MAIN_TITLE"
    wait_for "the calculator's item at the StatusNotifierWatcher" find_sni_item
    wait_for "the tray icon's place in the shell" find_tray_icon
    wait_for "the icon drawn at $ICON_GEOMETRY" icon_drawn
    screenshot "$TEST_DIR/with-icon.png"
}

# Sets ICON_GEOMETRY ("X Y W H") and ICON_X/ICON_Y, its centre, from the shell.
find_tray_icon() {
    local geometry
    geometry=($(shell_tray_icon_geometry 2>>"$E2E_DIR/shell-hooks.log")) || return 1
    [ ${#geometry[@]} -eq 4 ] || return 1
    ICON_GEOMETRY=${geometry[*]}
    ICON_X=$((geometry[0] + geometry[2] / 2))
    ICON_Y=$((geometry[1] + geometry[3] / 2))
}
# Something shows there that was not there before the icon came.
icon_drawn() { painted_at $ICON_GEOMETRY && changed_since "$TEST_DIR/before-tray.png" $ICON_GEOMETRY; }

step_tray-restore() {
    if ! shell_has_tray; then
        shell_restore_from_taskbar
    else
        shell_restore_from_tray
    fi
    park_pointer
    wait_for "the calculator back from the tray" eval 'is_viewable "$APP_WIN" && wm_state_is "$APP_WIN" Normal'
    is_at "$APP_WIN" "$WIN_X" "$WIN_Y" || fail "back from the tray the window is at ($(origin "$APP_WIN")), it was at ($WIN_X $WIN_Y)"
    wait_for "the calculator's task-bar entry back" task_bar_shows "$MAIN_TITLE"
    wait_for "the keyboard focus on the calculator" calculator_has_focus
    expect_display "$SHOWN" "back from the tray"
    if shell_has_tray; then
        find_sni_item || fail "the item left the watcher when the calculator came back"
    fi
    wait_for "the calculator on top after the tray" kept_on_top
    type_keys "r"
    expect_display "$REMEMBERED" "after MR, back from the tray"
}

step_tray-quit() {
    if ! shell_has_tray; then
        # Nothing in a tray to choose Beenden from: the window menu's Close ends it.
        menu_command s
        wait_for_exit
        [ "$EXIT_STATUS" -eq 0 ] || fail "Close ended the program with status $EXIT_STATUS"
        return
    fi
    menu_command t
    wait_for "Send to Tray to hide the calculator" is_unmapped "$APP_WIN"
    wait_for "the calculator's item at the StatusNotifierWatcher" find_sni_item
    wait_for "the tray icon's place in the shell" find_tray_icon
    screenshot "$TEST_DIR/with-icon.png"
    local geometry=$ICON_GEOMETRY
    shell_tray_menu_choose Beenden
    wait_for_exit
    [ "$EXIT_STATUS" -eq 0 ] || fail "Beenden ended the program with status $EXIT_STATUS"
    wait_for "the item to leave the StatusNotifierWatcher" no_sni_item
    wait_for "the icon to go from the tray" changed_since "$TEST_DIR/with-icon.png" $geometry
}

# The picture for the README: the calculator back on the screen and its icon in the tray, with
# a margin around both; the rest of the (empty) screen is left out.
take_picture_for_docs() {
    local margin=24 facts left top right bottom
    facts=($(window_facts "$APP_WIN")) || fail "the calculator window went away"
    left=${facts[0]} top=${facts[1]} right=$((facts[0] + facts[2])) bottom=$((facts[1] + facts[3]))
    if shell_has_tray && find_tray_icon; then
        local icon=($ICON_GEOMETRY)
        ((icon[0] < left)) && left=${icon[0]}
        ((icon[1] < top)) && top=${icon[1]}
        ((icon[0] + icon[2] > right)) && right=$((icon[0] + icon[2]))
        ((icon[1] + icon[3] > bottom)) && bottom=$((icon[1] + icon[3]))
    fi
    left=$((left > margin ? left - margin : 0)) top=$((top > margin ? top - margin : 0))
    right=$((right + margin < SCREEN_WIDTH ? right + margin : SCREEN_WIDTH))
    bottom=$((bottom + margin < SCREEN_HEIGHT ? bottom + margin : SCREEN_HEIGHT))
    park_pointer
    mkdir -p "$(dirname "$SCENARIO_SCREENSHOT")"
    timeout 30 "$X_HELPER" screenshot "$SCENARIO_SCREENSHOT" "$left" "$top" $((right - left)) $((bottom - top)) \
        2>>"$E2E_DIR/x-helper.log" || fail "could not take the picture $SCENARIO_SCREENSHOT"
}
