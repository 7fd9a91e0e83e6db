# GNOME Shell 43 as its default session: a Wayland compositor (headless, on a virtual monitor),
# with the AppIndicator extension. The calculator is an X client there: it goes through the
# Xwayland server that mutter starts, as it chooses by itself in a session that offers both.
#
# Xwayland's windows take keys from xdotool as on any X server, but a click sent that way
# stays inside Xwayland: the compositor, which gives the focus and raises windows, never sees
# it, and its own top bar and menus are no X windows at all. So clicks go through mutter's
# RemoteDesktop API, and pictures of the screen through the shell's Screenshot API
# (mutter-remote); the scenario's X tools still read the windows.
source "$(dirname "${BASH_SOURCE[0]}")/gnome.sh"

SHELL_TITLE="GNOME Shell 43 (Wayland with Xwayland, AppIndicator extension)"
# The X server is Xwayland, which the shell starts.
SHELL_OWN_DISPLAY=yes
GNOME_REMOTE=$GNOME_HERE/mutter-remote

shell_start() {
    start_bus system DBUS_SYSTEM_BUS_ADDRESS
    export XDG_CURRENT_DESKTOP=GNOME XDG_SESSION_TYPE=wayland WAYLAND_DISPLAY=wayland-desktops
    # As in a real session: the calculator picks its window system itself.
    unset QT_QPA_PLATFORM
    gnome_settings
    start_part gnome-shell gnome-shell --headless --virtual-monitor "${SCREEN_WIDTH}x${SCREEN_HEIGHT}" \
        --wayland-display="$WAYLAND_DISPLAY"
    SHELL_PID=$PART_PID
    wait_for "Xwayland" gnome_find_xwayland
    hold_display
    set_up_display
    wait_for "mutter as the window manager" window_manager_is "GNOME Shell"
    gnome_leave_overview
    gnome_start_remote
}

# One mutter-remote for the whole run, its commands and answers through two pipes.
gnome_start_remote() {
    mkfifo "$TEST_DIR/remote-commands" "$TEST_DIR/remote-answers"
    "$GNOME_REMOTE" serve <"$TEST_DIR/remote-commands" >"$TEST_DIR/remote-answers" 2>>"$TEST_DIR/mutter-remote.log" &
    track $!
    watch $! "mutter-remote"
    exec {GNOME_REMOTE_COMMANDS}>"$TEST_DIR/remote-commands" {GNOME_REMOTE_ANSWERS}<"$TEST_DIR/remote-answers"
}

# remote COMMAND ARGS...: one command of mutter-remote serve; fails the test if it cannot.
remote() { remote_tries "$@" || fail "mutter-remote could not $*"; }
remote_tries() {
    local answer=
    [ -n "${GNOME_REMOTE_COMMANDS:-}" ] || return 1
    echo "$*" >&"$GNOME_REMOTE_COMMANDS" || return 1
    read -r -t "$TEST_TIMEOUT" answer <&"$GNOME_REMOTE_ANSWERS"
    [ "$answer" = done ]
}

# A failure keeps the compositor's picture of the screen as well: the runner's own comes from
# Xwayland, which shows the X windows only, on black.
eval "gnome_runner_failure_report() $(declare -f desktop_failure_report | sed 1d)"
desktop_failure_report() {
    local picture=$KEEP_DIR/$SHELL_NAME-failure-screen.png
    remote_tries screenshot "$picture" && echo "--- the whole screen at the failure: $picture"
    gnome_runner_failure_report
}

# Exports DISPLAY and XAUTHORITY of the Xwayland server the shell started.
gnome_find_xwayland() {
    local pid arguments
    pid=$(pgrep -P "$SHELL_PID" -x Xwayland) || return 1
    arguments=($(tr '\0' ' ' <"/proc/$pid/cmdline")) || return 1
    local i
    for ((i = 0; i < ${#arguments[@]}; i++)); do
        [[ ${arguments[i]} == :* ]] && export DISPLAY=${arguments[i]}
        [ "${arguments[i]}" = -auth ] && export XAUTHORITY=${arguments[i + 1]}
    done
    [ -n "${DISPLAY:-}" ] && [ -n "${XAUTHORITY:-}" ] && xwininfo -root >/dev/null 2>&1
}

# The scenario's clicks. One that must reach the compositor (to give another window the focus,
# or the calculator back its own) goes through mutter-remote. One inside the calculator while it
# has the focus (its title-bar icon, its face, its open menus) goes to Xwayland directly: a
# virtual pointer's press that comes right after a pop-up menu closed is lost on the way, while
# Xwayland takes the click as any X server does. Every other use of xdotool (keys, looking for
# windows) stays with Xwayland.
xdotool() {
    [ "$1" = mousemove ] || { command xdotool "$@"; return; }
    local arguments=("$@") x y facts
    shift
    if [ "$1" = --window ]; then
        facts=($(window_facts "$2")) || return 1
        x=$((facts[0] + $3)) y=$((facts[1] + $4))
        shift 4
    else
        x=$1 y=$2
        shift 2
    fi
    if [ "${1:-}" != click ]; then
        remote move "$x" "$y"
        return
    fi
    if gnome_inside_focused_calculator "$x" "$y"; then
        command xdotool "${arguments[@]}"
        return
    fi
    shift
    local count=1
    while [[ $1 == --* ]]; do
        [ "$1" = --repeat ] && count=$2
        shift 2
    done
    remote click "$x" "$y" "$1" "$count"
}

# X Y lies on the calculator or one of its open menus, and the calculator has the focus.
gnome_inside_focused_calculator() {
    [ -n "${APP_WIN:-}" ] && calculator_has_focus || return 1
    local w facts
    for w in "$APP_WIN" $(shown_menus); do
        facts=($(window_facts "$w")) || continue
        ((facts[0] <= $1 && $1 < facts[0] + facts[2] && facts[1] <= $2 && $2 < facts[1] + facts[3])) && return 0
    done
    return 1
}

# The shell's own top bar and menus, which Xwayland knows nothing of.
gnome_click() { remote click "$1" "$2" "$3" 1; }

# The screen is the compositor's: Xwayland's root window shows only the X clients.
screenshot() { remote screenshot "$1"; }
painted_at() {
    remote screenshot "$TEST_DIR/now.png"
    "$GNOME_REMOTE" painted "$TEST_DIR/now.png" "$@" 2>>"$E2E_DIR/mutter-remote.log"
}
changed_since() {
    local before=$1
    shift
    remote screenshot "$TEST_DIR/now.png"
    "$GNOME_REMOTE" differs "$before" "$TEST_DIR/now.png" "$@" 2>>"$E2E_DIR/mutter-remote.log"
}
