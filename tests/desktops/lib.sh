# The runner's helpers for a whole desktop shell: a private X server, session bus, HOME and
# runtime folder for it, the shell's parts tracked like every other process of a test, its
# notification area over D-Bus, screenshots, and the steps of the scenario. Everything of the
# end-to-end suite (tests/e2e/lib.sh: windows, menus, keys, the display read through the
# clipboard) is here as well.
#
# A failure prints "SHELL: STEP: reason", keeps a picture of the screen and the logs of the
# shell and the program in KEEP_DIR, and shows the end of each log.

DESKTOPS_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$DESKTOPS_DIR/../e2e/lib.sh"

SHELL_NAME=
SHELL_TITLE=
SHELL_SKIP_STEPS=
SHELL_STARTED=
CURRENT_STEP="setting up"
KEEP_DIR=
SCREEN_WIDTH=1280
SCREEN_HEIGHT=1024

# --- Failing -------------------------------------------------------------------------------

fail() {
    echo "FAIL: $SHELL_NAME: $CURRENT_STEP: $*" >&2
    desktop_failure_report >&2
    # Again below the logs, where the eye lands.
    echo "FAIL: $SHELL_NAME: $CURRENT_STEP: $* (screen and logs kept in $KEEP_DIR)" >&2
    exit 1
}

desktop_failure_report() {
    local log picture=$KEEP_DIR/$SHELL_NAME-failure.png
    if [ -n "${DISPLAY:-}" ] && [ -n "$X_HELPER" ] &&
        timeout 20 "$X_HELPER" screenshot "$picture" 2>>"$E2E_DIR/x-helper.log"; then
        echo "--- the screen at the failure: $picture"
    fi
    if [ -n "${DISPLAY:-}" ]; then
        echo "--- windows:"
        timeout 10 xwininfo -root -tree 2>&1 | grep -v '(has no name): ()  1x1+' | head -n 200
    fi
    # The shell's own logs and the program's, whole in KEEP_DIR, their ends here.
    rm -rf "$KEEP_DIR/$SHELL_NAME-logs"
    mkdir -p "$KEEP_DIR/$SHELL_NAME-logs"
    for log in "$E2E_DIR"/*.log "${test_logs[@]+"${test_logs[@]}"}"; do
        [ -s "$log" ] || continue
        cp "$log" "$KEEP_DIR/$SHELL_NAME-logs/" 2>/dev/null
        echo "--- ${log##*/} (last 40 lines):"
        tail -n 40 "$log"
    done
    echo "--- all logs: $KEEP_DIR/$SHELL_NAME-logs"
}

# --- Steps ---------------------------------------------------------------------------------

step_skipped() { [[ " $SHELL_SKIP_STEPS " == *" $1 "* ]]; }

# run_step NAME TEXT: runs the scenario's function step_NAME unless the shell skips NAME; a
# failure inside names the step.
run_step() {
    local name=$1 text=$2
    CURRENT_STEP=$name
    if step_skipped "$name"; then
        echo "skipped: $SHELL_NAME: $name: $text (this shell cannot offer it)"
        return
    fi
    "step_$name"
    pass "$SHELL_NAME: $name: $text"
}

# --- The private session ---------------------------------------------------------------------

# desktop_setup NAME BUILD_DIR: the folders, the X server and the session bus; then the shell.
desktop_setup() {
    SHELL_NAME=$1
    local build=$2
    PROGRAM=$build/valkaro-rechner
    X_HELPER=$build/tests/e2e/e2e_x_helper
    KEEP_DIR=$build/desktops
    [ -x "$PROGRAM" ] && [ -x "$X_HELPER" ] || { echo "FAIL: $SHELL_NAME: build $PROGRAM and $X_HELPER first" >&2; exit 2; }
    mkdir -p "$KEEP_DIR"
    rm -rf "$KEEP_DIR/$SHELL_NAME-logs" "$KEEP_DIR/$SHELL_NAME-failure.png"

    test_setup
    trap desktop_cleanup EXIT
    E2E_DIR=$TEST_DIR
    # A home and runtime folder of its own: nothing the shell keeps reaches the user's.
    export HOME=$TEST_DIR/home
    export XDG_CONFIG_HOME=$HOME/.config XDG_CACHE_HOME=$HOME/.cache XDG_DATA_HOME=$HOME/.local/share
    export XDG_STATE_HOME=$HOME/.local/state XDG_RUNTIME_DIR=$TEST_DIR/runtime
    mkdir -p -m 0700 "$HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_DATA_HOME" "$XDG_STATE_HOME" "$XDG_RUNTIME_DIR"
    export XDG_SESSION_TYPE=x11 QT_QPA_PLATFORM=xcb
    unset WAYLAND_DISPLAY DBUS_SYSTEM_BUS_ADDRESS SESSION_MANAGER DESKTOP_SESSION XDG_CURRENT_DESKTOP
    unset GNOME_DESKTOP_SESSION_ID KDE_FULL_SESSION KDE_SESSION_VERSION QT_QPA_PLATFORMTHEME
    install_opener
    [ "${SHELL_OWN_DISPLAY:-}" = yes ] || start_xvfb
    start_bus session DBUS_SESSION_BUS_ADDRESS
}

# Runs at the end whatever happened: the shell ends first, while its X server is still there.
desktop_cleanup() {
    local status=$?
    if [ -n "$SHELL_STARTED" ]; then
        SHELL_STARTED=
        shell_stop >>"$E2E_DIR/shell-stop.log" 2>&1
    fi
    (exit "$status")
    test_cleanup
}

# A private X server on a free display, held open (see hold_display in tests/e2e/lib.sh).
start_xvfb() {
    mkfifo "$TEST_DIR/displayfd"
    Xvfb -displayfd 3 -screen 0 "${SCREEN_WIDTH}x${SCREEN_HEIGHT}x24" -nolisten tcp \
        3>"$TEST_DIR/displayfd" >>"$TEST_DIR/xvfb.log" 2>&1 &
    XVFB_PID=$!
    track "$XVFB_PID"
    watch "$XVFB_PID" "the X server"
    local number=
    read -r -t "$TEST_TIMEOUT" number <"$TEST_DIR/displayfd"
    [ -n "$number" ] || fail "Xvfb did not start"
    export DISPLAY=:$number
    hold_display
    set_up_display
}

# What every test expects of its X server: no key repeat (a key held down by a slow xdotool
# must not type twice), and the root window's id at hand.
set_up_display() {
    xset r off || fail "could not turn off the key repeat"
    ROOT_WIN=$(xwininfo -root | awk '/Window id:/ { print $4; exit }')
}

# start_bus NAME VARIABLE: a private D-Bus daemon of the session kind; its address goes into
# VARIABLE (DBUS_SESSION_BUS_ADDRESS, or DBUS_SYSTEM_BUS_ADDRESS for a shell that needs a
# system bus), exported.
start_bus() {
    local name=$1 variable=$2 socket=$XDG_RUNTIME_DIR/$1-bus
    dbus-daemon --session --nofork --nopidfile --address="unix:path=$socket" >>"$TEST_DIR/$name-bus.log" 2>&1 &
    track $!
    watch $! "the $name bus"
    wait_for "the $name bus" test -S "$socket"
    export "$variable=unix:path=$socket"
}

# start_part NAME COMMAND [ARGS...]: starts a part of the shell with its output in NAME.log,
# ended with the test and watched from now on (a wait fails at once if it ends). Sets PART_PID.
start_part() {
    local name=$1
    shift
    "$@" >>"$TEST_DIR/$name.log" 2>&1 &
    PART_PID=$!
    track "$PART_PID"
    watch "$PART_PID" "$name"
}

# A window manager that says who it is on the root window (EWMH), e.g. "Xfwm4".
window_manager_is() {
    local check
    check=$(xprop -root -notype _NET_SUPPORTING_WM_CHECK 2>/dev/null | awk '/window id/ { print $NF }')
    [ -n "$check" ] && [ "$(net_wm_name "$check")" = "$1" ]
}

# A shown window of PID, the process of a panel, at least W x H.
has_shown_window() {
    local w facts
    for w in $(xdotool search --onlyvisible --pid "$1" 2>/dev/null); do
        facts=($(window_facts "$w")) || continue
        ((facts[2] >= $2 && facts[3] >= $3)) && return 0
    done
    return 1
}

# The shown pop-ups of every program (menus and the like: top-level windows that bypass the
# window manager, at least two rows high), one a line. A shell's menus may carry no PID.
shown_popups() {
    local w facts
    for w in $(xwininfo -root -children 2>/dev/null | awk '/^ +0x[0-9a-f]+ / { print $1 }'); do
        facts=($(window_facts "$w")) || continue
        [ "${facts[4]} ${facts[5]}" = "IsViewable yes" ] && ((facts[3] >= 30)) && echo $((w))
    done
}

# find_new_popup BEFORE: sets POPUP_WIN once exactly one pop-up is shown that is not in the list
# BEFORE (from shown_popups).
find_new_popup() {
    local new
    new=($(comm -13 <(sort <<<"$1") <(shown_popups | sort)))
    [ ${#new[@]} -eq 1 ] || return 1
    POPUP_WIN=${new[0]}
}

# --- The notification area over D-Bus --------------------------------------------------------

# A shell's tray host has said so to the StatusNotifierWatcher (sni_host_registered in
# tests/e2e/desktop.sh). Items are found by the program's PID (find_sni_item), whatever form
# the watcher gives them (":1.30/StatusNotifierItem" or ":1.30@/StatusNotifierItem").
wait_for_tray_host() { wait_for "the shell's tray host at the StatusNotifierWatcher" sni_host_registered; }

# choose_from_host_menu TEXT: for a host that shows the item's exported menu as a menu of its
# own on a right click on the icon (at ICON_X, ICON_Y): opens it, goes down to TEXT with the
# keyboard (its place is the one in the exported menu) and chooses it.
choose_from_host_menu() {
    local row before
    row=$(sni_menu | awk -v label="$1" '{ $1 = "" } substr($0, 2) == label { print NR; exit }')
    [ -n "$row" ] || fail "the exported menu has no item '$1'"
    before=$(shown_popups)
    xdotool mousemove "$ICON_X" "$ICON_Y" click 3
    wait_for "the tray's menu" find_new_popup "$before"
    for ((; row > 0; row--)); do xdotool key Down; done
    xdotool key Return
}

# --- Screen ----------------------------------------------------------------------------------

# screenshot FILE: the whole screen as a PNG picture.
screenshot() { timeout 30 "$X_HELPER" screenshot "$1" 2>>"$E2E_DIR/x-helper.log" || fail "could not take a screenshot"; }

# painted_at X Y W H: that part of the screen shows more than one colour.
painted_at() { "$X_HELPER" painted "$ROOT_WIN" "$@" 2>>"$E2E_DIR/x-helper.log"; }

# changed_since FILE X Y W H: that part of the screen differs from the same part of FILE.
changed_since() { "$X_HELPER" differs "$@" 2>>"$E2E_DIR/x-helper.log"; }

# The window the user sees at X Y: the top-level client whose frame holds the point, the highest
# in the window manager's stacking order.
window_at() {
    local x=$1 y=$2 w facts found=
    for w in $(xprop -root -notype _NET_CLIENT_LIST_STACKING 2>/dev/null | grep -o '0x[0-9a-f]*'); do
        is_viewable "$w" || continue
        facts=($(window_facts "$w")) || continue
        ((facts[0] <= x && x < facts[0] + facts[2] && facts[1] <= y && y < facts[1] + facts[3])) && found=$((w))
    done
    echo "$found"
}

# --- The task bar ----------------------------------------------------------------------------

# task_bar_shows TITLE: the shell's task bar has an entry titled TITLE.
task_bar_shows() { shell_task_bar_titles 2>>"$E2E_DIR/shell-hooks.log" | grep -qxF -- "$1"; }
task_bar_lacks() { ! task_bar_shows "$1"; }

# --- The hooks' defaults ---------------------------------------------------------------------

# The titles of the task bar's entries, one a line. Without a better way to ask the shell's task
# bar: those windows that the window manager lists, less those that ask to be left out and those
# transient for another window (tests/e2e/desktop.sh: task_bar_windows).
shell_task_bar_titles() {
    local w
    for w in $(task_bar_windows); do net_wm_name "$w"; done
}

# A click on the task bar's button asks the window manager to activate the window, which is
# what this does without looking for the button.
shell_restore_from_taskbar() { wmctrl -i -a "$APP_WIN"; }
