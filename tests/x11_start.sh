#!/bin/bash
# Starts the real program in a private X server with an option it does not
# know, checks that it shows one top-level window titled "Quorvane", closes
# that window the way a window manager does and expects exit code 0.
# Usage: x11_start.sh PROGRAM WMDELETE
source "$(dirname "$0")/x11lib.sh"

start_xvfb
start_program --no-such-option

calc=$(wait_for_window Quorvane)
[ -n "$calc" ] || fail "no visible window titled Quorvane appeared"
is_running || fail "the program ended after showing its window"

visible=$(xdotool search --onlyvisible --name '^Quorvane$')
toplevel=$(xdotool search --maxdepth 1 --onlyvisible --name '^Quorvane$')
[ "$(echo "$visible" | wc -l)" -eq 1 ] \
    || fail "expected one visible window titled Quorvane, found: $visible"
[ "$toplevel" = "$visible" ] || fail "the window titled Quorvane is not top-level"

"$wmdelete" "$calc" || fail "could not send WM_DELETE_WINDOW"
expect_clean_exit "its window was closed"
echo "PASS"
