#!/bin/bash
# The real program in a real X server: a help dialog opened with a real click
# keeps the program alive after the calculator window has been closed, and
# closing it as well ends the program with exit code 0.
# Usage: x11_help.sh PROGRAM WMDELETE
source "$(dirname "$0")/x11lib.sh"

start_xvfb
start_program

calc=$(wait_for_window Quorvane)
[ -n "$calc" ] || fail "the calculator window did not appear"

# The Help button lies at 21,167 (75x23) in the window's interior.
xdotool mousemove --window "$calc" 48 178 click 1
dialog=$(wait_for_window Dialog)
[ -n "$dialog" ] || fail "no help dialog after clicking Help"

is_viewable() {
    xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'
}

# Closing the calculator window only hides it.
"$wmdelete" "$calc" || fail "wmdelete failed"
for _ in $(seq $((wait_s * 10))); do
    is_viewable "$calc" || break
    is_running || break
    sleep 0.1
done
# Give a wrong quit, which would follow the hiding, time to happen.
sleep 1
is_running || fail "the program ended when the calculator window was closed"
is_viewable "$calc" && fail "the calculator window is still shown after its close request"
is_viewable "$dialog" || fail "the help dialog went away with the calculator window"

# Closing the last window ends the program.
"$wmdelete" "$dialog" || fail "wmdelete failed"
expect_clean_exit "the help dialog was closed"
echo "PASS"
