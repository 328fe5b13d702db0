#!/bin/bash
# The real program in a real X server where nobody owns the clipboard or the
# primary selection: Ctrl+V, Shift+Insert and a middle click in the display
# and in a help dialog's text area leave it running. Then, with xclip owning
# the clipboard and the primary selection, Ctrl+V and a middle click paste
# into the display; Ctrl+Shift+Insert pastes the primary selection, not the
# clipboard, and is refused with a message when the selection is longer than
# the display takes; a drag that moves part of a display at its limit
# within it is let through; and closing the window still ends the program
# with exit code 0.
# Usage: x11_paste.sh PROGRAM WMDELETE
source "$(dirname "$0")/x11lib.sh"

xclip_pids=()
trap 'for p in "${xclip_pids[@]}"; do kill "$p" 2>/dev/null; done; cleanup' EXIT

# Prints what the selection holds; fails if nobody owns it.
selection() {
    timeout 5 xclip -o -selection "$1" 2>/dev/null
}

# Waits until the selection holds exactly the given text.
wait_for_selection() {
    for _ in $(seq $((wait_s * 10))); do
        [ "$(selection "$1")" = "$2" ] && return 0
        is_running || return 1
        sleep 0.1
    done
    return 1
}

is_viewable() {
    xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'
}

# Every way to paste, into the area at x,y of the window: the keys with the
# pointer resting there, the middle button there.
paste_nothing() {
    xdotool mousemove --window "$1" "$2" "$3" click 1
    xdotool key ctrl+v shift+Insert
    xdotool click 2
}

start_xvfb
selection clipboard >/dev/null && fail "the new X server's clipboard has an owner"
selection primary >/dev/null && fail "the new X server's primary selection has an owner"

start_program
calc=$(wait_for_window Quorvane)
[ -n "$calc" ] || fail "the calculator window did not appear"

# The display lies at 21,17 (441x51) in the window's interior.
paste_nothing "$calc" 241 42

# The Help button (21,167, 75x23) only opens its dialog once the program
# has handled the pastes before it.
xdotool mousemove --window "$calc" 48 178 click 1
dialog=$(wait_for_window Dialog)
is_running || fail "the program ended on pasting nothing into the display"
[ -n "$dialog" ] || fail "no help dialog after clicking Help"

# The dialog's text area lies at 20,30 (361x191), its close button at
# 300,230 (75x23); the dialog goes away only after the pastes are handled.
paste_nothing "$dialog" 200 125
xdotool mousemove --window "$dialog" 337 241 click 1
for _ in $(seq $((wait_s * 10))); do
    is_viewable "$dialog" || break
    is_running || break
    sleep 0.1
done
is_running || fail "the program ended on pasting nothing into the help dialog"
is_viewable "$dialog" && fail "the help dialog did not close"

# Something to paste: xclip owns the selection until the program takes it
# over by selecting or copying.
offer() {
    printf %s "$2" | xclip -quiet -selection "$1" >>"$work/xclip.log" 2>&1 &
    xclip_pids+=($!)
    wait_for_selection "$1" "$2" || fail "xclip did not take the $1 selection"
}

# Replace the display's text with 7, paste behind it and copy it all.
offer clipboard 123
xdotool mousemove --window "$calc" 241 42 click 1
xdotool key ctrl+a
xdotool type 7
xdotool key ctrl+v ctrl+a ctrl+c
wait_for_selection clipboard 7123 \
    || fail "the display does not read 7123 after Ctrl+V; the clipboard has: $(selection clipboard)"

# A middle click right of the short text pastes behind it.
offer primary 45
xdotool click 2
xdotool key ctrl+a ctrl+c
wait_for_selection clipboard 712345 \
    || fail "the display does not read 712345 after a middle click; the clipboard has: $(selection clipboard)"

# Ctrl+Shift+Insert pastes the primary selection. One character more than
# the display's ten million there, and a short clipboard: refused with a
# message box (titled like the window), nothing laid out or pasted.
head -c 10000001 /dev/zero | tr '\0' 1 >"$work/long"
printf %s 9 | xclip -quiet -selection clipboard >>"$work/xclip.log" 2>&1 &
xclip_pids+=($!)
xclip -quiet -selection primary -i "$work/long" >>"$work/xclip.log" 2>&1 &
xclip_pids+=($!)
wait_for_selection clipboard 9 || fail "xclip did not take the clipboard"
for _ in $(seq $((wait_s * 10))); do
    [ "$(selection primary | wc -c)" -eq 10000001 ] && break
    sleep 0.1
done
[ "$(selection primary | wc -c)" -eq 10000001 ] || fail "xclip did not take the primary selection"
xdotool mousemove --window "$calc" 241 42 click 1
xdotool key ctrl+shift+Insert
box=
for _ in $(seq $((wait_s * 10))); do
    box=$(timeout 1 xdotool search --onlyvisible --name '^Quorvane$' | grep -vx "$calc" | head -n1)
    [ -n "$box" ] && break
    is_running || break
    sleep 0.1
done
[ -n "$box" ] || fail "no message box after Ctrl+Shift+Insert of a selection past the display's limit"
"$wmdelete" "$box" || fail "wmdelete failed"
for _ in $(seq $((wait_s * 10))); do
    is_viewable "$box" || break
    sleep 0.1
done
xdotool mousemove --window "$calc" 241 42 click 1
xdotool key ctrl+a ctrl+c
wait_for_selection clipboard 712345 \
    || fail "the display changed on a refused Ctrl+Shift+Insert; it reads $(selection clipboard | head -c 40)"

# A short primary selection and nobody owning the clipboard: the selection
# is pasted behind the text.
printf %s 0 | xclip -quiet -selection clipboard >>"$work/xclip.log" 2>&1 &
clipboard_pid=$!
wait_for_selection clipboard 0 || fail "xclip did not take the clipboard"
kill "$clipboard_pid"
for _ in $(seq $((wait_s * 10))); do
    selection clipboard >/dev/null || break
    sleep 0.1
done
selection clipboard >/dev/null && fail "the clipboard still has an owner"
offer primary 6
xdotool key End ctrl+shift+Insert ctrl+a ctrl+c
wait_for_selection clipboard 7123456 \
    || fail "the display does not read 7123456 after Ctrl+Shift+Insert; the clipboard has: $(selection clipboard | head -c 40)"

# Moving part of the display's text within it adds nothing: with the
# display at exactly its ten million characters, a real drag moves "ab"
# from the start of the first line further along it. Counting the moved
# part as new, or its markup in place of its text, refuses the drop.
{ printf 'ab '; head -c 9999997 /dev/zero | tr '\0' 1; } >"$work/full"
xclip -quiet -selection clipboard -i "$work/full" >>"$work/xclip.log" 2>&1 &
xclip_pids+=($!)
for _ in $(seq $((wait_s * 10))); do
    [ "$(selection clipboard | wc -c)" -eq 10000000 ] && break
    sleep 0.1
done
xdotool mousemove --window "$calc" 241 42 click 1
xdotool key ctrl+a ctrl+v ctrl+Home shift+End ctrl+c
# The copied first line shows the paste is in and laid out.
for _ in $(seq $((wait_s * 10))); do
    [[ "$(selection clipboard)" =~ ^ab\ 1+$ ]] && break
    is_running || break
    sleep 0.1
done
[[ "$(selection clipboard)" =~ ^ab\ 1+$ ]] \
    || fail "the display's first line is not ab and ones after pasting ten million characters"
# "ab" lies at the start of the first line, about 5 to 19 pixels into the
# display; the drop lands some twenty characters further.
xdotool key ctrl+Home
xdotool mousemove --window "$calc" 29 27 click --repeat 2 1
# The drag follows the real pointer, so it must start once the program has
# caught up; a press soon after a double click would select the paragraph.
wait_for_selection primary ab || fail "a double click on ab did not select it"
sleep 1
xdotool mousemove --window "$calc" 29 27 mousedown 1
for x in 40 60 80 120 160; do
    sleep 0.2
    xdotool mousemove --window "$calc" "$x" 27
done
sleep 0.2
xdotool mouseup 1
xdotool key ctrl+Home shift+End ctrl+c
for _ in $(seq $((wait_s * 10))); do
    [[ "$(selection clipboard)" =~ ^\ 1+ab1+$ ]] && break
    is_running || break
    sleep 0.1
done
[[ "$(selection clipboard)" =~ ^\ 1+ab1+$ ]] \
    || fail "moving ab within a full display was refused; its first line reads: $(selection clipboard)"

"$wmdelete" "$calc" || fail "wmdelete failed"
expect_clean_exit "the calculator window was closed"
echo "PASS"
