#!/bin/bash
# Starts the real program in a private X server with an option it does not
# know, checks that it shows one top-level window titled "Quorvane", closes
# that window the way a window manager does and expects exit code 0.
# Usage: x11_start.sh PROGRAM WMDELETE
set -u

program=$1
wmdelete=$2

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

xvfb_pid=
app_pid=
cleanup() {
    if [ -n "$app_pid" ] && kill -0 "$app_pid" 2>/dev/null; then
        kill "$app_pid" 2>/dev/null
        wait "$app_pid" 2>/dev/null
    fi
    if [ -n "$xvfb_pid" ] && kill -0 "$xvfb_pid" 2>/dev/null; then
        kill "$xvfb_pid" 2>/dev/null
        wait "$xvfb_pid" 2>/dev/null
    fi
}
trap cleanup EXIT

# A display number nobody holds; if another server takes it first, try the
# next one.
for n in $(seq 90 189); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
    Xvfb ":$n" -nolisten tcp -screen 0 1024x768x24 >/dev/null 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do
        kill -0 "$xvfb_pid" 2>/dev/null || break
        if DISPLAY=":$n" xwininfo -root >/dev/null 2>&1; then
            export DISPLAY=":$n"
            break 2
        fi
        sleep 0.1
    done
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
    xvfb_pid=
done
[ -n "$xvfb_pid" ] || fail "no X server could be started"

QT_QPA_PLATFORM=xcb "$program" --no-such-option &
app_pid=$!

# Sanitizer builds start slowly; stop waiting if the program dies.
shown=
for _ in $(seq 90); do
    if timeout 1 xdotool search --sync --onlyvisible --name '^Quorvane$' >/dev/null; then
        shown=1
        break
    fi
    kill -0 "$app_pid" 2>/dev/null || break
done
[ -n "$shown" ] || fail "no visible window titled Quorvane appeared"
kill -0 "$app_pid" 2>/dev/null || fail "the program ended after showing its window"

visible=$(xdotool search --onlyvisible --name '^Quorvane$')
toplevel=$(xdotool search --maxdepth 1 --onlyvisible --name '^Quorvane$')
[ "$(echo "$visible" | wc -l)" -eq 1 ] \
    || fail "expected one visible window titled Quorvane, found: $visible"
[ "$toplevel" = "$visible" ] || fail "the window titled Quorvane is not top-level"

"$wmdelete" "$visible" || fail "could not send WM_DELETE_WINDOW"

for _ in $(seq 300); do
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$app_pid" 2>/dev/null && fail "the program did not end after its window was closed"
wait "$app_pid"
status=$?
app_pid=
[ "$status" -eq 0 ] || fail "exit code $status, expected 0"
echo "PASS"
