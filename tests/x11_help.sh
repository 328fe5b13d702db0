#!/bin/bash
# The real program in a real X server: a help dialog opened with a real click
# keeps the program alive after the calculator window has been closed, and
# closing it as well ends the program with exit code 0.
# Usage: x11_help.sh PROGRAM WMDELETE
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
Xvfb -displayfd 3 -nolisten tcp -screen 0 1024x768x24 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq $((wait_s * 10))); do
    [ -s "$work/display" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
done
[ -s "$work/display" ] || { cat "$work/xvfb.log" >&2; fail "no X server could be started"; }
export DISPLAY=":$(tr -d '[:space:]' <"$work/display")"

QT_QPA_PLATFORM=xcb "$program" >"$work/app.log" 2>&1 &
app_pid=$!

calc=$(timeout "$wait_s" xdotool search --sync --onlyvisible --name '^Quorvane$' | head -n1)
[ -n "$calc" ] || fail "the calculator window did not appear"

# The Help button lies at 21,167 (75x23) in the window's interior.
xdotool mousemove --window "$calc" 48 178 click 1
dialog=$(timeout "$wait_s" xdotool search --sync --onlyvisible --name '^Dialog$' | head -n1)
[ -n "$dialog" ] || fail "no help dialog after clicking Help"

is_viewable() {
    xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'
}

# Closing the calculator window only hides it.
"$wmdelete" "$calc" || fail "wmdelete failed"
for _ in $(seq $((wait_s * 10))); do
    is_viewable "$calc" || break
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.1
done
# Give a wrong quit, which would follow the hiding, time to happen.
sleep 1
kill -0 "$app_pid" 2>/dev/null || fail "the program ended when the calculator window was closed"
is_viewable "$calc" && fail "the calculator window is still shown after its close request"
is_viewable "$dialog" || fail "the help dialog went away with the calculator window"

# Closing the last window ends the program.
"$wmdelete" "$dialog" || fail "wmdelete failed"
for _ in $(seq $((wait_s * 10))); do
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$app_pid" 2>/dev/null && fail "the program still runs after the help dialog was closed"
wait "$app_pid"
status=$?
app_pid=
[ "$status" -eq 0 ] || fail "the program ended with exit code $status"
echo "PASS"
