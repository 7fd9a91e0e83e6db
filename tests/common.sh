# Shared by the test scripts (the end-to-end suite builds on it in e2e/lib.sh): failing with
# the cause, skipping for a missing tool, waiting by polling with one upper bound, and a work
# folder that goes, with every process started into it, when the script ends. A script starts with
#     source "$(dirname "$0")/../common.sh"
#     test_setup            # TEST_DIR: a fresh folder of its own
# and then uses fail, skip, wait_for, track and show_on_failure.

set -u

# How long any single wait may take before the test fails. Only an upper bound for slow,
# busy machines: every wait ends as soon as what it waits for is there.
TEST_TIMEOUT=${TEST_TIMEOUT:-60}
# How often a wait looks again, in seconds.
TEST_POLL=${TEST_POLL:-0.1}

TEST_DIR=
test_pids=()
test_logs=()
# The processes that must keep running while the test waits, by PID: what the test calls them.
declare -A test_watched=()

test_setup() {
    TEST_DIR=$(mktemp -d)
    trap test_cleanup EXIT
    trap 'exit 130' INT
    trap 'exit 143' TERM
    trap 'exit 129' HUP
}

# Stops everything this test started, newest first, and removes its folder.
test_cleanup() {
    local status=$? i pid tries
    for ((i = ${#test_pids[@]} - 1; i >= 0; i--)); do
        pid=${test_pids[i]}
        if ! has_exited "$pid"; then
            kill -TERM "$pid" 2>/dev/null
            tries=0
            while ! has_exited "$pid" && ((tries++ < 100)); do sleep 0.1; done
            kill -KILL "$pid" 2>/dev/null
        fi
        wait "$pid" 2>/dev/null
    done
    [ -n "$TEST_DIR" ] && rm -rf "$TEST_DIR"
    exit "$status"
}

# track PID: ends PID with the test.
track() { test_pids+=("$1"); }

# watch PID NAME: from now on every wait fails at once if PID ends, instead of waiting out its
# time. unwatch PID before ending it on purpose or waiting for it to end.
watch() { test_watched[$1]=$2; }
unwatch() { unset "test_watched[$1]"; }

# show_on_failure FILE...: fail prints the end of each (a program's output, a tool's log).
show_on_failure() { test_logs+=("$@"); }

# A script may define test_failure_report to add what it knows (windows, logs) to a failure.
fail() {
    echo "FAIL: $*" >&2
    local log
    for log in ${test_logs[@]+"${test_logs[@]}"}; do
        [ -s "$log" ] && { echo "--- ${log##*/} (last 60 lines):"; tail -n 60 "$log"; } >&2
    done
    declare -F test_failure_report >/dev/null && test_failure_report >&2
    exit 1
}

pass() { echo "ok: $*"; }

# skip WHY: the test cannot run here (CTest reports it as skipped through SKIP_RETURN_CODE 77).
skip() { echo "skipped: $*"; exit 77; }

# require_tools TOOL...: skips the test, naming the first tool that is not installed.
require_tools() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null || skip "$tool is not installed"
    done
}

# wait_for WHAT COMMAND [ARGS...]: runs COMMAND every TEST_POLL seconds until it succeeds.
# Fails at once when a watched process ends meanwhile.
wait_for() {
    local what=$1
    shift
    local deadline=$((SECONDS + TEST_TIMEOUT)) pid status
    until "$@"; do
        for pid in "${!test_watched[@]}"; do
            has_exited "$pid" || continue
            status=0
            wait "$pid" 2>/dev/null || status=$?
            fail "${test_watched[$pid]} ended (status $status) while the test waited for $what"
        done
        ((SECONDS < deadline)) || fail "waited ${TEST_TIMEOUT}s in vain for $what"
        sleep "$TEST_POLL"
    done
}

# Ended: gone, or a zombie waiting for us to collect its status. Read without starting a
# process, as it runs on every turn of every wait.
has_exited() {
    local stat
    { read -r stat <"/proc/$1/stat"; } 2>/dev/null || return 0
    stat=${stat##*) }
    [[ $stat == Z* ]]
}
