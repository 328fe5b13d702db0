#!/bin/bash
# The run command on a machine without a display says what to do in one
# line and fails, before it installs or builds anything.
# Usage: run_without_display.sh SOURCE_DIR
set -u
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
    bash "$1/scripts/run.sh" >"$work/out" 2>"$work/err"
status=$?

fail() {
    echo "FAIL: $*" >&2
    sed 's/^/  run.sh: /' "$work/out" "$work/err" >&2
    exit 1
}
[ "$status" -ne 0 ] || fail "run.sh succeeded without a display"
[ "$status" -lt 128 ] || fail "run.sh was killed by a signal (exit $status)"
[ -s "$work/out" ] && fail "run.sh printed more than its message"
[ "$(wc -l <"$work/err")" -eq 1 ] || fail "the message is not one line"
grep -q 'graphical session' "$work/err" || fail "the message does not say a graphical session is needed"
grep -q 'xvfb-run' "$work/err" || fail "the message does not say how to start it anyway"
echo "PASS"
