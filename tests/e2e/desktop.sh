# The real parts of a desktop a test can start beside the program, each on the test's own X
# server (tests/with-xvfb) and, where it needs one, its own session bus. Sourced by lib.sh.
#
#   start_session_bus      a private D-Bus session bus (exports DBUS_SESSION_BUS_ADDRESS)
#   start_window_manager   openbox, with its packaged settings
#   start_tray_host        trayer, a notification area of the X kind (XEmbed)
#   start_sni_host         a StatusNotifierWatcher and a host showing its items (D-Bus kind)
#   start_weston           a headless Wayland compositor (sets WAYLAND_NAME)
#
# Each returns once the part is ready, and is watched from then on: a wait that runs while it
# has ended fails at once, with the window tree. The stop_ functions end a part on purpose.

# stop_part PID: ends a part this test started, and waits until it has.
stop_part() {
    unwatch "$1"
    kill -TERM "$1" 2>/dev/null
    wait_for "process $1 to end" has_exited "$1"
    wait "$1" 2>/dev/null || true
}

# --- Session bus -----------------------------------------------------------------------------

start_session_bus() {
    local settings
    settings=$(dbus-launch --sh-syntax 2>>"$E2E_DIR/dbus.log") || fail "dbus-launch could not start a session bus"
    eval "$settings"
    export DBUS_SESSION_BUS_ADDRESS
    track "$DBUS_SESSION_BUS_PID"
    watch "$DBUS_SESSION_BUS_PID" "the session bus"
}

# bus_call DESTINATION PATH INTERFACE.METHOD [ARGS...]: prints the answer as gdbus does.
bus_call() {
    local destination=$1 path=$2 method=$3
    shift 3
    timeout 10 gdbus call --session --dest "$destination" --object-path "$path" --method "$method" "$@" \
        2>>"$E2E_DIR/gdbus.log"
}

# bus_property DESTINATION PATH INTERFACE NAME
bus_property() { bus_call "$1" "$2" org.freedesktop.DBus.Properties.Get "$3" "$4"; }

bus_name_owned() {
    [ "$(bus_call org.freedesktop.DBus /org/freedesktop/DBus org.freedesktop.DBus.NameHasOwner "$1")" = "(true,)" ]
}

# --- Window manager --------------------------------------------------------------------------

# openbox takes Alt+Space for its own window menu, as the big desktops' window managers do.
start_window_manager() {
    # The packaged settings only, none of the user's.
    XDG_CONFIG_HOME=$E2E_DIR/config openbox --sm-disable >>"$E2E_DIR/openbox.log" 2>&1 &
    WM_PID=$!
    track "$WM_PID"
    watch "$WM_PID" "the window manager"
    wait_for "the window manager" window_manager_running
}

window_manager_running() {
    local check
    check=$(xprop -root -notype _NET_SUPPORTING_WM_CHECK 2>/dev/null | awk '/window id/ { print $NF }')
    [ -n "$check" ] && [ "$(net_wm_name "$check")" = Openbox ]
}

# --- Notification area, X kind ---------------------------------------------------------------

tray_available() { "$X_HELPER" tray 2>>"$E2E_DIR/x-helper.log"; }

# A tray host on the top edge of the screen, ready once Qt programs see it.
start_tray_host() {
    trayer --edge top --align right --widthtype request --height 24 --SetDockType true \
        --SetPartialStrut false --transparent false >>"$E2E_DIR/trayer.log" 2>&1 &
    TRAY_HOST_PID=$!
    track "$TRAY_HOST_PID"
    watch "$TRAY_HOST_PID" "the tray host"
    wait_for "the notification area" tray_available
}

# Ends the tray host and waits until Qt programs no longer see a notification area.
stop_tray_host() {
    stop_part "$TRAY_HOST_PID"
    wait_for "the notification area to go" eval '! tray_available'
}

# --- Notification area, D-Bus kind -----------------------------------------------------------

readonly SNI_WATCHER=org.kde.StatusNotifierWatcher
readonly SNI_WATCHER_PATH=/StatusNotifierWatcher

# The watcher, then a host: a 30 px strip along the bottom of the screen with the items' icons
# from its left end. A right click there shows an item's exported menu, a left click asks the
# item to activate.
start_sni_host() {
    [ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] || start_session_bus
    status-notifier-watcher >>"$E2E_DIR/sni-watcher.log" 2>&1 &
    SNI_WATCHER_PID=$!
    track "$SNI_WATCHER_PID"
    watch "$SNI_WATCHER_PID" "the StatusNotifierWatcher"
    wait_for "the StatusNotifierWatcher on the bus" bus_name_owned "$SNI_WATCHER"
    # Accessibility stays off: the host would start the accessibility bus for nothing.
    NO_AT_BRIDGE=1 gtk-sni-tray-standalone --bottom >>"$E2E_DIR/sni-host.log" 2>&1 &
    SNI_HOST_PID=$!
    track "$SNI_HOST_PID"
    watch "$SNI_HOST_PID" "the StatusNotifierItem host"
    wait_for "the StatusNotifierItem host" sni_host_registered
    wait_for "the notification area" tray_available
}

# Ends the watcher and the host, as when the panel holding them goes.
stop_sni_host() {
    stop_part "$SNI_HOST_PID"
    stop_part "$SNI_WATCHER_PID"
    wait_for "the notification area to go" eval '! tray_available'
}

sni_host_registered() {
    [ "$(bus_property "$SNI_WATCHER" "$SNI_WATCHER_PATH" "$SNI_WATCHER" IsStatusNotifierHostRegistered)" = "(<true>,)" ]
}

# The registered items, one a line: "SERVICE PATH".
sni_items() {
    bus_property "$SNI_WATCHER" "$SNI_WATCHER_PATH" "$SNI_WATCHER" RegisteredStatusNotifierItems |
        grep -o "'[^']*'" | tr -d "'" |
        while IFS= read -r item; do
            # An entry is a bus name, or a bus name and the item's object path, the two joined
            # by "/" or (GNOME's watcher) "@/".
            item=${item/@\//\/}
            if [[ $item == */* ]]; then echo "${item%%/*} /${item#*/}"; else echo "$item /StatusNotifierItem"; fi
        done
}

# Sets SNI_SERVICE and SNI_PATH once the program has exactly one item registered.
find_sni_item() {
    local service path pid found=()
    while read -r service path; do
        pid=$(bus_call org.freedesktop.DBus /org/freedesktop/DBus \
            org.freedesktop.DBus.GetConnectionUnixProcessID "$service" | sed -n 's/^(uint32 \([0-9]*\),)$/\1/p')
        [ "$pid" = "$APP_PID" ] && found+=("$service $path")
    done < <(sni_items)
    [ ${#found[@]} -eq 1 ] || return 1
    read -r SNI_SERVICE SNI_PATH <<<"${found[0]}"
}
no_sni_item() { ! find_sni_item; }

# The object path of the item's exported menu; empty if it exports none.
sni_menu_path() {
    bus_property "$SNI_SERVICE" "$SNI_PATH" org.kde.StatusNotifierItem Menu |
        sed -n "s/^(<objectpath '\(.*\)'>,)$/\1/p"
}

# The item's exported menu, one entry a line: "ID LABEL" (the labels of visible items, as the
# host shows them). Empty if the item exports none.
sni_menu() {
    local menu_path
    menu_path=$(sni_menu_path)
    [ -n "$menu_path" ] || return 0
    bus_call "$SNI_SERVICE" "$menu_path" com.canonical.dbusmenu.GetLayout 0 'int32 -1' '@as []' |
        grep -o "<([0-9]*, {[^}]*}" | grep -v "'visible': <false>" |
        sed -n "s/^<(\([0-9]*\), {.*'label': <'\([^']*\)'>.*/\1 \2/p"
}

# sni_menu_click LABEL: sends the exported menu's item LABEL a click, as a host does when the
# user chooses it.
sni_menu_click() {
    local id
    id=$(sni_menu | awk -v label="$1" '{ id = $1; $1 = "" } substr($0, 2) == label { print id; exit }')
    [ -n "$id" ] || fail "the exported menu has no item '$1'"
    bus_call "$SNI_SERVICE" "$(sni_menu_path)" com.canonical.dbusmenu.Event "$id" clicked '<int32 0>' 0 >/dev/null ||
        fail "the exported menu refused a click on '$1'"
}

# Sets SNI_ICON_X/SNI_ICON_Y to the centre of the first icon in the host's strip, once the
# host has drawn it there.
find_sni_icon() {
    local strip facts
    for strip in $(search_windows "$SNI_HOST_PID" 1 0); do
        facts=($(window_facts "$strip")) || continue
        ((facts[2] > 200)) || continue
        if [ -n "$X_SERVED" ]; then
            ask_x painted "$strip" 0 0 "${facts[3]}" "${facts[3]}" || return 1
        else
            "$X_HELPER" painted "$strip" 0 0 "${facts[3]}" "${facts[3]}" 2>>"$E2E_DIR/x-helper.log" || return 1
        fi
        SNI_ICON_X=$((facts[0] + facts[3] / 2))
        SNI_ICON_Y=$((facts[1] + facts[3] / 2))
        return 0
    done
    return 1
}

# The host's shown pop-up menus: its shown top-level windows that bypass the window manager,
# at least two rows high.
host_menus() {
    local w facts
    for w in $(search_windows "$SNI_HOST_PID" 1 0); do
        facts=($(window_facts "$w")) || continue
        [ "${facts[4]} ${facts[5]}" = "IsViewable yes" ] && ((facts[3] >= 30)) && is_top_level "$w" && echo "$w"
    done
}
find_host_menu() {
    local menus
    menus=($(host_menus))
    [ ${#menus[@]} -eq 1 ] || return 1
    HOST_MENU_WIN=${menus[0]}
}

# --- Wayland ---------------------------------------------------------------------------------

# A headless weston; clients reach it with WAYLAND_DISPLAY=$WAYLAND_NAME.
start_weston() {
    WAYLAND_NAME=wayland-e2e
    weston --backend=headless-backend.so --use-pixman --no-config --idle-time=0 \
        --socket="$WAYLAND_NAME" --log="$E2E_DIR/weston.log" >/dev/null 2>&1 &
    WESTON_PID=$!
    track "$WESTON_PID"
    watch "$WESTON_PID" "weston"
    wait_for "weston's socket" test -S "$XDG_RUNTIME_DIR/$WAYLAND_NAME"
}

# --- What the window manager and a task bar make of a window ---------------------------------

# wm_state WIN: Normal, Iconic or Withdrawn, as the window manager keeps it in WM_STATE.
wm_state() {
    if [ -n "$X_SERVED" ]; then
        ask_x wm-state "$1" && echo "$X_ANSWER"
        return 0
    fi
    xprop -id "$1" WM_STATE 2>/dev/null | sed -n 's/^[[:space:]]*window state: //p'
}
wm_state_is() {
    if [ -n "$X_SERVED" ]; then
        ask_x wm-state "$1" && [ "$X_ANSWER" = "$2" ]
        return
    fi
    [ "$(wm_state "$1")" = "$2" ]
}

transient_for() {
    if [ -n "$X_SERVED" ]; then
        ask_x windows "$1" WM_TRANSIENT_FOR && [ -n "$X_ANSWER" ] && printf '0x%x\n' $X_ANSWER
        return 0
    fi
    xprop -id "$1" WM_TRANSIENT_FOR 2>/dev/null | awk '/window id/ { print $NF }'
}

# The windows the window manager lists as its clients (decimal ids, one a line); none without one.
client_windows() {
    if [ -n "$X_SERVED" ]; then
        ask_x windows "$ROOT_WIN" _NET_CLIENT_LIST && printf '%s\n' $X_ANSWER
        return 0
    fi
    local w
    for w in $(xprop -root -notype _NET_CLIENT_LIST 2>/dev/null | grep -o '0x[0-9a-f]*'); do echo $((w)); done
}

# The windows a task bar shows a button for: those the window manager lists, less those that
# ask to be left out and those transient for another window (a dialog goes with its owner).
task_bar_windows() {
    local w
    for w in $(client_windows); do
        if [ -n "$X_SERVED" ]; then
            ask_x atoms "$w" _NET_WM_STATE
            [[ $X_ANSWER == *_NET_WM_STATE_SKIP_TASKBAR* ]] && continue
            ask_x windows "$w" WM_TRANSIENT_FOR && [ -n "$X_ANSWER" ] && continue
        else
            [[ $(xprop -id "$w" -notype _NET_WM_STATE 2>/dev/null) == *_NET_WM_STATE_SKIP_TASKBAR* ]] && continue
            [ -n "$(transient_for "$w")" ] && continue
        fi
        echo "$w"
    done
}
in_task_bar() { task_bar_windows | grep -qx "$(($1))"; }

# A pop-up menu of the window manager is shown (its window menu, say).
wm_menu_shown() {
    local w
    for w in $(xdotool search --maxdepth 1 --onlyvisible --name '' 2>/dev/null); do
        [[ $(window_types "$w") == *_NET_WM_WINDOW_TYPE_POPUP_MENU* ]] || continue
        app_windows | grep -qx "$w" || return 0
    done
    return 1
}
