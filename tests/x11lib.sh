# Shared by the tests that run the real program in a private X server.
# Source it with the program and the wmdelete helper as $1 and $2.
set -u

program=$1
wmdelete=$2
# Generous: the sanitizer build starts slowly.
wait_s=60

work=$(mktemp -d)
xvfb_pid=
app_pid=

cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    [ -n "$app_pid" ] && wait "$app_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    [ -s "$work/app.log" ] && sed 's/^/  program: /' "$work/app.log" >&2
    exit 1
}

# The server picks a free display itself and takes its lock, so tests that
# run side by side cannot end up on the same one; it writes the number once
# it accepts connections.
start_xvfb() {
    Xvfb -displayfd 3 -nolisten tcp -screen 0 1024x768x24 3>"$work/display" 2>"$work/xvfb.log" &
    xvfb_pid=$!
    for _ in $(seq $((wait_s * 10))); do
        [ -s "$work/display" ] && break
        kill -0 "$xvfb_pid" 2>/dev/null || break
        sleep 0.1
    done
    [ -s "$work/display" ] || { cat "$work/xvfb.log" >&2; fail "no X server could be started"; }
    export DISPLAY=":$(tr -d '[:space:]' <"$work/display")"
}

start_program() {
    QT_QPA_PLATFORM=xcb "$program" "$@" >"$work/app.log" 2>&1 &
    app_pid=$!
}

is_running() {
    kill -0 "$app_pid" 2>/dev/null
}

# Prints the id of the first visible window with exactly this title; gives
# up early if the program has died.
wait_for_window() {
    local id
    for _ in $(seq "$wait_s"); do
        id=$(timeout 1 xdotool search --sync --onlyvisible --name "^$1\$" | head -n1)
        [ -n "$id" ] && { echo "$id"; return; }
        is_running || return
    done
}

# Waits for the program to end and fails unless its exit code is 0.
expect_clean_exit() {
    for _ in $(seq $((wait_s * 10))); do
        is_running || break
        sleep 0.1
    done
    is_running && fail "the program still runs after $1"
    wait "$app_pid"
    local status=$?
    app_pid=
    [ "$status" -eq 0 ] || fail "the program ended with exit code $status"
}
