# Shared by the end-to-end tests, which drive the real program on the X server that
# tests/with-xvfb starts for them: real key presses and clicks through xdotool, windows
# looked at with xwininfo and xprop, the display read through the clipboard. A script that
# looks after every step calls serve_x_requests after e2e_setup: the same questions and the
# same input then go through one X helper over a pipe instead of a new process each.
#
# A test script starts with
#     source "$(dirname "$0")/lib.sh"
#     e2e_setup "$@"          # arguments: PROGRAM X_HELPER (see x-helper.cpp)
# Every process started through these helpers ends when the script does.
#
# E2E_EMULATOR, when set, is the command that runs the program and the X helper (qemu-user
# for a cross build); the process it starts is the program itself, with the program's PID.
#
# Unless a test starts one (desktop.sh: start_window_manager), there is no window manager:
# windows map exactly where and how big the program asks, focus goes where the program (or a
# click) puts it.

# How long any single wait may take (E2E_TIMEOUT, in seconds) and how often it looks again
# (E2E_POLL) can be set before sourcing; waiting, failing, skipping and ending the processes a
# test started come from tests/common.sh.
TEST_TIMEOUT=${E2E_TIMEOUT:-${TEST_TIMEOUT:-60}}
TEST_POLL=${E2E_POLL:-${TEST_POLL:-0.1}}
source "$(dirname "${BASH_SOURCE[0]}")/../common.sh"
E2E_TIMEOUT=$TEST_TIMEOUT

export LC_ALL=C.UTF-8
# With a session bus Qt would look for a tray there first; a test that wants one starts its
# own (desktop.sh: start_session_bus).
unset DBUS_SESSION_BUS_ADDRESS

# The main window: a 275x356 client area under a 24 px title bar, with a 1 px border.
readonly MAIN_WIDTH=277 MAIN_HEIGHT=382
readonly MAIN_TITLE="VALKARO-Rechner"
readonly INFO_TITLE="Info — VALKARO-Rechner"
readonly WEB_ADDRESS="https://www.valkaro.example"
readonly MAIL_ADDRESS="mailto:info@valkaro.example"

PROGRAM=
X_HELPER=
E2E_DIR=
OPENED_LOG=
APP_PID=
APP_WIN=
ROOT_WIN=

e2e_setup() {
    [ $# -eq 2 ] || { echo "usage: $0 PROGRAM X_HELPER" >&2; exit 2; }
    PROGRAM=$1
    X_HELPER=$2
    [ -x "$PROGRAM" ] && [ -x "$X_HELPER" ] || { echo "FAIL: $PROGRAM or $X_HELPER is not a program" >&2; exit 2; }
    [ -n "${DISPLAY:-}" ] || { echo "FAIL: no DISPLAY; run me through tests/with-xvfb" >&2; exit 2; }
    test_setup
    E2E_DIR=$TEST_DIR
    hold_display
    # A key held down longer than the repeat delay, because xdotool was kept waiting between
    # pressing and releasing it on a busy machine, must not type twice.
    xset r off || fail "could not turn off the key repeat"
    ROOT_WIN=$(xwininfo -root | awk '/Window id:/ { print $4; exit }')
    install_opener
}

# The X server resets itself each time its last client leaves and turns new ones away while
# it does; the program, started just after a short-lived xwininfo, could then not connect.
# A client that stays from the start keeps the server from ever resetting during the test.
hold_display() {
    mkfifo "$E2E_DIR/held"
    ${E2E_EMULATOR:-} "$X_HELPER" hold >"$E2E_DIR/held" 2>>"$E2E_DIR/x-helper.log" &
    track $!
    local answer=
    read -r -t "$E2E_TIMEOUT" answer <"$E2E_DIR/held"
    [ "$answer" = connected ] || fail "the X helper could not connect to $DISPLAY"
}

# --- One X helper for all questions (serve_x_requests) ---------------------------------------

# Starts the X helper's request mode (x-helper serve) on a pair of pipes; from then on the
# helpers below ask it instead of starting xwininfo, xprop, xdotool, wmctrl or xclip.
X_SERVED=
serve_x_requests() {
    mkfifo "$E2E_DIR/x-requests" "$E2E_DIR/x-answers"
    ${E2E_EMULATOR:-} "$X_HELPER" serve <"$E2E_DIR/x-requests" >"$E2E_DIR/x-answers" 2>>"$E2E_DIR/x-helper.log" &
    track $!
    watch $! "the X helper"
    # Opened in the order the helper opens them, or both would wait for ever.
    exec {X_REQUESTS}>"$E2E_DIR/x-requests" {X_ANSWERS}<"$E2E_DIR/x-answers"
    local answer=
    read -r -t "$E2E_TIMEOUT" answer <&"$X_ANSWERS"
    [ "$answer" = connected ] || fail "the X helper does not answer requests"
    X_SERVED=1
}

# ask_x REQUEST [ARGS...]: sets X_ANSWER to the helper's answer (x-requests.cpp lists the
# requests); succeeds when it says ok.
ask_x() {
    local line
    printf '%s\n' "$*" >&"$X_REQUESTS"
    IFS= read -r -t "$E2E_TIMEOUT" line <&"$X_ANSWERS" || fail "the X helper did not answer '$*'"
    case $line in
    ok*) X_ANSWER=${line#ok} X_ANSWER=${X_ANSWER# } ;;
    *) X_ANSWER=${line#no} X_ANSWER=${X_ANSWER# }; return 1 ;;
    esac
}

# --- Input ---------------------------------------------------------------------------------

# press_keys KEY...: each a key or a combination, as xdotool names them (ctrl+c, Return).
press_keys() {
    if [ -n "$X_SERVED" ]; then ask_x key "$@" || fail "could not press $*: $X_ANSWER"; else xdotool key "$@"; fi
}

# click_at X Y BUTTON: moves the pointer there on the screen and clicks (1 left, 3 right).
click_at() {
    if [ -n "$X_SERVED" ]; then
        ask_x move "$1" "$2" && ask_x click "$3" || fail "could not click at $1,$2: $X_ANSWER"
    else
        xdotool mousemove "$1" "$2" click "$3"
    fi
}

# click_in WIN X Y BUTTON: the same at X Y in the window.
click_in() {
    if [ -n "$X_SERVED" ]; then
        ask_x move "$2" "$3" "$1" && ask_x click "$4" || fail "could not click in window $1: $X_ANSWER"
    else
        xdotool mousemove --window "$1" "$2" "$3" click "$4"
    fi
}

move_pointer() {
    if [ -n "$X_SERVED" ]; then ask_x move "$1" "$2" || fail "could not move the pointer"; else xdotool mousemove "$1" "$2"; fi
}

# What a task bar and a window's title bar do to a window: minimize (ICCCM), activate and
# close (EWMH, as a pager asks).
minimize_window() {
    if [ -n "$X_SERVED" ]; then ask_x minimize "$1" || fail "could not minimize $1"; else xdotool windowminimize "$1"; fi
}
activate_window() {
    if [ -n "$X_SERVED" ]; then ask_x activate "$1" || fail "could not activate $1"; else wmctrl -i -a "$1"; fi
}
close_window() {
    if [ -n "$X_SERVED" ]; then ask_x close "$1" || fail "could not close $1"; else wmctrl -i -c "$1"; fi
}

# What a failure shows besides its message: the window tree and every log of the test.
test_failure_report() {
    echo "--- windows:"
    xwininfo -root -tree 2>&1
    local log
    for log in "$E2E_DIR"/*.log; do
        [ -s "$log" ] && { echo "--- ${log##*/}:"; cat "$log"; }
    done
}

# --- The desktop's opener -------------------------------------------------------------------

# Qt hands web and mail addresses to the first xdg-open on PATH. The stand-in writes one line
# per call, the number of arguments and then the arguments: "1 https://...", and the window
# system it would leave the browser to, QT_QPA_PLATFORM ("-" if unset), to OPENER_ENV_LOG.
install_opener() {
    mkdir -p "$E2E_DIR/bin"
    OPENED_LOG=$E2E_DIR/opened
    OPENER_ENV_LOG=$E2E_DIR/opener-env
    : >"$OPENED_LOG"
    cat >"$E2E_DIR/bin/xdg-open" <<EOF
#!/bin/sh
line=\$#
for argument in "\$@"; do line="\$line \$argument"; done
printf '%s\n' "\${QT_QPA_PLATFORM--}" >>'$OPENER_ENV_LOG'
printf '%s\n' "\$line" >>'$OPENED_LOG'
EOF
    chmod +x "$E2E_DIR/bin/xdg-open"
}

opened_count() { wc -l <"$OPENED_LOG"; }
opened_count_is() { [ "$(opened_count)" -eq "$1" ]; }

# expect_opened N ADDRESS: the opener's Nth call, once it came, had ADDRESS as its only argument.
expect_opened() {
    local n=$1 address=$2
    wait_for "call $n of xdg-open" opened_at_least "$n"
    local line
    line=$(sed -n "${n}p" "$OPENED_LOG")
    [ "$line" = "1 $address" ] || fail "xdg-open call $n was '$line', expected '1 $address'"
}
opened_at_least() { [ "$(opened_count)" -ge "$1" ]; }

# --- Windows -----------------------------------------------------------------------------

# window_facts WIN: prints "X Y WIDTH HEIGHT MAPSTATE OVERRIDE" (position on the screen,
# MAPSTATE IsViewable/IsUnMapped/IsUnviewable, OVERRIDE yes/no); fails if WIN is gone.
window_facts() {
    if [ -n "$X_SERVED" ]; then
        ask_x facts "$1" && echo "$X_ANSWER"
        return
    fi
    xwininfo -id "$1" 2>/dev/null | awk -F': *' '
        /Absolute upper-left X/ { x = $2 }
        /Absolute upper-left Y/ { y = $2 }
        /^ *Width:/ { w = $2 }
        /^ *Height:/ { h = $2 }
        /Map State/ { m = $2 }
        /Override Redirect State/ { o = $2 }
        END { if (m == "") exit 1; print x, y, w, h, m, o }'
}

map_state() {
    local facts
    facts=($(window_facts "$1")) || { echo Gone; return; }
    echo "${facts[4]}"
}
is_viewable() {
    if [ -n "$X_SERVED" ]; then
        ask_x facts "$1" && [[ $X_ANSWER == *" IsViewable "* ]]
        return
    fi
    [ "$(map_state "$1")" = IsViewable ]
}
is_unmapped() { [ "$(map_state "$1")" = IsUnMapped ]; }
# Not shown: unmapped, or gone altogether (a closed dialog may give up its window).
is_not_shown() { ! is_viewable "$1"; }

# origin WIN: "X Y" of its top-left corner on the screen.
origin() {
    local facts
    facts=($(window_facts "$1")) || return 1
    echo "${facts[0]} ${facts[1]}"
}

# is_at WIN X Y: its top-left corner is at (X, Y) on the screen.
is_at() { [ "$(origin "$1")" = "$2 $3" ]; }

net_wm_name() {
    if [ -n "$X_SERVED" ]; then ask_x name "$1" && echo "$X_ANSWER"; return; fi
    xprop -id "$1" -notype _NET_WM_NAME 2>/dev/null | sed -n 's/^_NET_WM_NAME = "\(.*\)"$/\1/p'
}
window_types() {
    if [ -n "$X_SERVED" ]; then ask_x atoms "$1" _NET_WM_WINDOW_TYPE && echo "$X_ANSWER"; return; fi
    xprop -id "$1" -notype _NET_WM_WINDOW_TYPE 2>/dev/null
}

parent_of() {
    if [ -n "$X_SERVED" ]; then ask_x parent "$1" && printf '0x%x\n' "$X_ANSWER"; return; fi
    xwininfo -children -id "$1" 2>/dev/null | awk '/Parent window id:/ { print $4; exit }'
}
is_top_level() {
    local parent=
    if [ -n "$X_SERVED" ]; then
        ask_x parent "$1" && parent=$X_ANSWER
    else
        parent=$(parent_of "$1")
    fi
    [ -n "$parent" ] && [ "$((parent))" = "$((ROOT_WIN))" ]
}

# search_windows PID ONLY_SHOWN MAX_DEPTH: the windows of process PID (decimal ids, one a line),
# only the shown ones if ONLY_SHOWN is 1, at most MAX_DEPTH levels below the root (0: any).
search_windows() {
    if [ -n "$X_SERVED" ]; then
        # As xdotool, it fails when it finds none.
        ask_x search "$1" "$2" "$3" && [ -n "$X_ANSWER" ] && printf '%s\n' $X_ANSWER
        return
    fi
    local options=(--pid "$1")
    [ "$2" = 1 ] && options+=(--onlyvisible)
    [ "$3" = 0 ] || options+=(--maxdepth "$3")
    xdotool search "${options[@]}" 2>/dev/null
}

# All windows of the running program, shown or not (decimal ids).
app_windows() { search_windows "$APP_PID" 0 0; }

# Sets APP_WIN to the calculator window: a normal top-level window of the main size.
find_main_window() {
    local w facts
    for w in $(app_windows); do
        facts=($(window_facts "$w")) || continue
        [ "${facts[2]}x${facts[3]}" = "${MAIN_WIDTH}x${MAIN_HEIGHT}" ] || continue
        [ "${facts[5]}" = no ] || continue
        [ "$(net_wm_name "$w")" = "$MAIN_TITLE" ] || continue
        APP_WIN=$w
        return 0
    done
    return 1
}

# The shown windows of the program with a given title.
shown_windows_titled() {
    local w
    for w in $(app_windows); do
        is_viewable "$w" && [ "$(net_wm_name "$w")" = "$1" ] && echo "$w"
    done
}

# Sets INFO_WIN once the Info dialog is shown.
find_info() {
    local shown
    shown=($(shown_windows_titled "$INFO_TITLE"))
    [ ${#shown[@]} -eq 1 ] || return 1
    INFO_WIN=${shown[0]}
}

# The program's open pop-up menus (the window menu, the tray menu): its shown top-level
# windows that bypass the window manager, tool tips aside.
shown_menus() {
    local w facts
    for w in $(search_windows "$APP_PID" 1 1); do
        facts=($(window_facts "$w")) || continue
        [ "${facts[5]}" = yes ] || continue
        [[ $(window_types "$w") == *_NET_WM_WINDOW_TYPE_TOOLTIP* ]] && continue
        echo "$w"
    done
}
no_menu_shown() { [ -z "$(shown_menus)" ]; }

# Sets MENU_WIN once exactly one menu of the program is shown.
find_menu() {
    local menus
    menus=($(shown_menus))
    [ ${#menus[@]} -eq 1 ] || return 1
    MENU_WIN=${menus[0]}
}

# No window of the program is left anywhere, docked tray icon included.
no_program_windows_left() { ! xwininfo -root -tree 2>/dev/null | grep -q '("valkaro-rechner" '; }

# --- The program ---------------------------------------------------------------------------

# launch_program [ARGS...]: starts the calculator, with PROGRAM_ENV (arguments to env(1), the
# -u NAME first, then NAME=VALUE) applied to the environment. Its output goes to program.log.
PROGRAM_ENV=()
launch_program() {
    PATH="$E2E_DIR/bin:$PATH" env "${PROGRAM_ENV[@]}" ${E2E_EMULATOR:-} "$PROGRAM" "$@" >>"$E2E_DIR/program.log" 2>&1 &
    APP_PID=$!
    track "$APP_PID"
    watch "$APP_PID" "the calculator"
    APP_WIN=
}

# start_program [ARGS...]: starts the calculator and waits until its window is shown.
start_program() {
    launch_program "$@"
    wait_for "the calculator window" find_main_window
    wait_for "the calculator window to be shown" is_viewable "$APP_WIN"
}

# wait_for_exit: waits until the program has ended; sets EXIT_STATUS.
wait_for_exit() {
    unwatch "$APP_PID"
    wait_for "the program to end" has_exited "$APP_PID"
    EXIT_STATUS=0
    wait "$APP_PID" || EXIT_STATUS=$?
}

has_focus() {
    if [ -n "$X_SERVED" ]; then
        ask_x focus && [ "$X_ANSWER" = "$1" ]
        return
    fi
    [ "$(xdotool getwindowfocus -f 2>/dev/null)" = "$1" ]
}
calculator_has_focus() { has_focus "$APP_WIN"; }

# A click on a plain spot of the calculator's face (no button, label or tool tip there), as a
# user does to bring the keyboard to it.
focus_calculator() {
    click_in "$APP_WIN" 10 40 1
    wait_for "the keyboard focus on the calculator" calculator_has_focus
}

# Out of the way of every window, so no tool tip comes up under the pointer.
park_pointer() { move_pointer 5 1015; }

# type_keys TEXT: types TEXT on the keyboard into whatever has the focus.
type_keys() { xdotool type --delay 40 -- "$1"; }

# --- The display, read through the clipboard ----------------------------------------------

# Sets CLIPBOARD_TEXT to the clipboard's text, with no line break at the end; fails when
# nobody holds the clipboard.
read_clipboard() {
    if [ -n "$X_SERVED" ]; then
        ask_x clip-get || return 1
        printf -v CLIPBOARD_TEXT '%b' "$X_ANSWER"
        # As a command substitution gives it.
        while [[ $CLIPBOARD_TEXT == *$'\n' ]]; do CLIPBOARD_TEXT=${CLIPBOARD_TEXT%$'\n'}; done
        return 0
    fi
    CLIPBOARD_TEXT=$(timeout 10 xclip -o -selection clipboard 2>/dev/null)
}
clipboard() { read_clipboard && printf '%s' "$CLIPBOARD_TEXT"; }
clipboard_is() { read_clipboard && [ "$CLIPBOARD_TEXT" = "$1" ]; }
clipboard_is_not() { read_clipboard && [ -n "$CLIPBOARD_TEXT" ] && [ "$CLIPBOARD_TEXT" != "$1" ]; }

# put_on_clipboard TEXT: offers TEXT on the clipboard (held by xclip, or by the X helper) and
# waits until it is there.
put_on_clipboard() {
    if [ -n "$X_SERVED" ]; then
        local escaped=${1//\\/\\\\}
        ask_x clip-set "${escaped//$'\n'/\\n}" || fail "could not put '$1' on the clipboard"
    else
        printf '%s' "$1" | xclip -quiet -selection clipboard -i >>"$E2E_DIR/xclip.log" 2>&1 &
        track $!
    fi
    wait_for "'$1' on the clipboard" clipboard_is "$1"
}

# read_display: sets DISPLAY_TEXT to what the calculator's display shows, copied with Ctrl+C
# (the calculator must have the keyboard focus). A marker put on the clipboard first keeps an
# older copy from passing for the display.
read_display() {
    local marker="marker-$RANDOM-$RANDOM"
    put_on_clipboard "$marker"
    press_keys ctrl+c
    wait_for "the display on the clipboard" clipboard_is_not "$marker"
    DISPLAY_TEXT=$(clipboard)
}

# expect_display TEXT [WHEN]
expect_display() {
    read_display
    [ "$DISPLAY_TEXT" = "$1" ] || fail "the display shows '$DISPLAY_TEXT', expected '$1'${2:+ $2}"
}

# --- The window menu -----------------------------------------------------------------------

# How open_window_menu opens the calculator's window menu: a key (xdotool's name for it), or
# empty for a click on the title-bar icon. A window manager may keep Alt+Space for itself.
WINDOW_MENU_KEY=alt+space

# open_window_menu: opens the window menu and waits for it (sets MENU_WIN).
open_window_menu() {
    wait_for "no menu open" no_menu_shown
    wait_for "the keyboard focus on the calculator" calculator_has_focus
    if [ -n "$WINDOW_MENU_KEY" ]; then
        press_keys "$WINDOW_MENU_KEY"
    else
        click_in "$APP_WIN" 12 12 1
    fi
    wait_for "the window menu" find_menu
}

# menu_command KEYS...: opens the window menu and presses KEYS (xdotool key names, one after
# the other) in it.
menu_command() {
    open_window_menu
    local key
    for key in "$@"; do press_keys "$key"; done
    wait_for "the window menu to close" no_menu_shown
}

# --- The notification area -----------------------------------------------------------------

# The program's icons docked in the tray: its windows that have been taken into another
# program's window and are shown there. A window manager takes the program's own windows into
# its frames too: those it lists as its clients are no icons.
docked_icons() {
    local w parent managed
    managed=" $(client_windows | tr '\n' ' ') "
    for w in $(app_windows); do
        [[ $managed == *" $w "* ]] && continue
        parent=$(parent_of "$w")
        [ -n "$parent" ] && [ "$((parent))" != "$((ROOT_WIN))" ] && is_viewable "$w" && echo "$w"
    done
}

# Sets ICON_WIN and ICON_X/ICON_Y (the icon's centre on the screen) once exactly one icon is
# docked and has stayed put for two looks in a row (the tray lays itself out anew when an icon
# arrives).
icon_settled_at=
find_settled_icon() {
    local icons facts
    icons=($(docked_icons))
    [ ${#icons[@]} -ge 1 ] || { icon_settled_at=; return 1; }
    [ ${#icons[@]} -eq 1 ] || fail "${#icons[@]} tray icons docked, expected one"
    facts=($(window_facts "${icons[0]}")) || return 1
    local here="${icons[0]} ${facts[*]:0:4}"
    if [ "$here" != "$icon_settled_at" ]; then
        icon_settled_at=$here
        return 1
    fi
    ICON_WIN=${icons[0]}
    ICON_X=$((facts[0] + facts[2] / 2))
    ICON_Y=$((facts[1] + facts[3] / 2))
}

wait_for_tray_icon() {
    icon_settled_at=
    wait_for "the tray icon" find_settled_icon
}

# click_tray_icon BUTTON: 1 left, 3 right.
click_tray_icon() { click_at "$ICON_X" "$ICON_Y" "$1"; }

# Opens the icon's menu with a right click and checks it came up where the pointer is.
open_tray_menu() {
    wait_for "no menu open" no_menu_shown
    click_tray_icon 3
    wait_for "the tray icon's menu" find_menu
    local facts
    facts=($(window_facts "$MENU_WIN")) || fail "the tray menu went away"
    ((facts[0] <= ICON_X && ICON_X < facts[0] + facts[2] && facts[1] <= ICON_Y && ICON_Y < facts[1] + facts[3])) ||
        fail "the tray menu at ${facts[2]}x${facts[3]}+${facts[0]}+${facts[1]} is not at the pointer ($ICON_X,$ICON_Y)"
}

# choose_tray_menu_item N: clicks the Nth of the tray menu's two items (1 Anzeigen, 2 Beenden).
choose_tray_menu_item() { click_menu_item "$MENU_WIN" "$1" 2; }

# click_menu_item MENU N COUNT: clicks the middle of the Nth of a menu's COUNT rows.
click_menu_item() {
    local facts
    facts=($(window_facts "$1")) || fail "the menu went away"
    local x=$((facts[0] + facts[2] / 2))
    local y=$((facts[1] + facts[3] * (2 * $2 - 1) / (2 * $3)))
    click_at "$x" "$y" 1
}

# --- Minimized or not ----------------------------------------------------------------------

# With no window manager to act on it, a minimize shows only in the window's hints: Qt asks
# for the iconic state there, and the window stays mapped.
initial_state() { xprop -id "$1" WM_HINTS 2>/dev/null | sed -n 's/^[[:space:]]*Initial state is \(.*\) State\.$/\1/p'; }
is_iconic() { [ "$(initial_state "$1")" = Iconic ]; }
is_not_iconic() { [ "$(initial_state "$1")" != Iconic ]; }

source "$(dirname "${BASH_SOURCE[0]}")/desktop.sh"
