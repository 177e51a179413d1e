#!/usr/bin/env bash
# The program in tmux under stress: a storm of window resizes while the
# charts of a date block are drawn (the screen whole again after each, the
# block going on, the terminal as it was afterwards), job control from an
# interactive shell (Ctrl+Z, bg, fg, kill of a stopped job), and the session killed
# under the program in a chart and during a message's pause (the program
# gone within seconds, ended by the hang-up, not by a crash).
# Usage: tmux_stress_test.sh path/to/quorvale. Exits 77 (skipped) without tmux.
set -u
program=$1
command -v tmux >/dev/null || { echo "tmux is not installed: skipped"; exit 77; }

work=$(mktemp -d)
# A server of the test's own for each session, on a socket of its own: a
# new server on the socket of one just killed may find it still going.
server=0
t() { tmux -S "$work/tmux-$server.socket" "$@"; }
new_session() {  # $@: the command of the pane
    server=$((server + 1))
    t -f "$work/tmux.conf" new-session -d -s q -x 80 -y 25 -e LANG=C.UTF-8 "$@"
}
cleanup() {
    for socket in "$work"/tmux-*.socket; do tmux -S "$socket" kill-server 2>/dev/null; done
    rm -rf "$work"
}
trap cleanup EXIT

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
screen() { t capture-pane -p -t q 2>/dev/null; }
wait_for() {  # $1: a text, $2: seconds (5)
    for _ in $(seq $((${2:-5} * 20))); do
        screen | grep -qF -- "$1" && return 0
        sleep 0.05
    done
    fail "waited in vain for: $1"
    screen
    return 1
}
type_text() { t send-keys -t q -l "$1"; }

echo "set -g default-terminal screen" >"$work/tmux.conf"
mkdir "$work/data"
printf 'Lakeside\r\n 44.5 \r\n-93.25 \r\nY\r\nYes\r\n' >"$work/data/LOCFILE.DAT"
title() { echo "For $1 - Oct $2, 1990"; }
days=("Sat|6" "Sun|7" "Mon|8" "Tue|9" "Wed|10")

# --- A resize storm through a block of five charts -------------------------
new_session "bash --norc --noprofile"
job="stty -g >'$work/stty.before'; clear; '$program' --dir '$work/data'"
job+="; echo EXIT=\\\$?; stty -g >'$work/stty.after'"
t send-keys -t q -l "bash -c \"$job\""
t send-keys -t q Enter
wait_for "--:MENU:--"
t send-keys -t q Right Enter
wait_for "Enter Start Date"
type_text 10/6/90
t send-keys -t q Enter
wait_for "ANY OTHER KEY"
t send-keys -t q x
wait_for "Enter End Date"
type_text 10/10/90
t send-keys -t q Enter
wait_for "Wed - Oct 10, 1990"
storm() {
    for size in 100x30 60x20 80x24 79x25 120x40 80x25 40x10 90x26 80x25 81x25 70x30 80x25; do
        t resize-window -t q -x "${size%x*}" -y "${size#*x}"
    done
}
# tmux applies a resize to the pane a little later than it answers: wait
# until the pane is 80 x 25 and the program has had the time to see it.
settle() {
    for _ in $(seq 40); do
        [ "$(t display -p -t q '#{pane_width}x#{pane_height}')" = 80x25 ] && break
        sleep 0.05
    done
    sleep 0.3
}
# A key that reached the program while the terminal was too small was
# dropped, as it must be: it goes again once the screen is seen, if what it
# leads to has not come within a second.
key_until() {  # $1: the text the key leads to
    local i
    for i in $(seq 20); do
        screen | grep -qF -- "$1" && return 0
        sleep 0.05
    done
    t send-keys -t q x
    wait_for "$1"
}
for day in "${days[@]}"; do
    # The key that draws the chart and the resizes at the same time.
    storm &
    t send-keys -t q x
    wait
    t resize-window -t q -x 80 -y 25
    settle
    want=$(title "${day%|*}" "${day#*|}")
    key_until "$want" || break
    # The last resize repaints the whole screen: give it the time to finish.
    # Each text is centred on the cells its text cells cover: the zone from
    # text column 10, the date from 13.
    zone="$(printf '%32s')Central Daylight Savings Time"
    date_row="$(printf "%$((24 + ${#want} / 2))s")$want"
    for _ in $(seq 40); do
        [ "$(screen | sed -n 25p)" = "$zone" ] && [ "$(screen | sed -n 2p)" = "$date_row" ] &&
            break
        sleep 0.05
    done
    [ "$(screen | sed -n 25p)" = "$zone" ] ||
        fail "row 25 of the chart of $want after the storm: $(screen | sed -n 25p)"
    [ "$(screen | sed -n 2p)" = "$date_row" ] ||
        fail "row 2 after the storm: $(screen | sed -n 2p)"
done
storm
t resize-window -t q -x 80 -y 25
settle
t send-keys -t q x
key_until "--:MENU:--"
t send-keys -t q Up Enter
if wait_for "EXIT=0"; then
    cmp -s "$work/stty.before" "$work/stty.after" || fail "terminal settings not restored"
    [ "$(t display -p -t q '#{alternate_on}')" = 0 ] || fail "the alternate screen was not left"
    [ "$(t display -p -t q '#{cursor_flag}')" = 1 ] || fail "cursor left hidden"
fi
t kill-server

# --- Job control: Ctrl+Z, bg, fg, and a stopped program killed --------------
# In the background the program stops at its first read of the terminal and
# shows nothing on the shell's screen; fg brings it back; kill %1 ends it
# while it is stopped.
new_session "bash --norc --noprofile"
t send-keys -t q "stty -g >'$work/stty.before'; clear" Enter
t send-keys -t q "'$program' --dir '$work/data'" Enter
wait_for "--:MENU:--"
t send-keys -t q C-z
wait_for "Stopped"
t send-keys -t q "bg" Enter
sleep 0.3
t send-keys -t q "jobs" Enter
wait_for "Stopped" >/dev/null
screen | grep -qF -- "--:MENU:--" && fail "the program drew its screen from the background"
t send-keys -t q "fg" Enter
wait_for "--:MENU:--"
t send-keys -t q Down
for _ in $(seq 20); do
    [ "$(t display -p -t q '#{cursor_y},#{cursor_x}')" = "23,27" ] && break
    sleep 0.05
done
[ "$(t display -p -t q '#{cursor_y},#{cursor_x}')" = "23,27" ] || fail "keys lost after bg and fg"
t send-keys -t q C-z
wait_for "Stopped" >/dev/null
t send-keys -t q "clear; kill %1; sleep 0.3; jobs; stty -g >'$work/stty.after'" Enter
if wait_for "Terminated"; then
    [ "$(t display -p -t q '#{alternate_on}')" = 0 ] || fail "kill %1: the alternate screen was not left"
    [ "$(t display -p -t q '#{cursor_flag}')" = 1 ] || fail "kill %1: cursor left hidden"
    sleep 0.2
    cmp -s "$work/stty.before" "$work/stty.after" || fail "kill %1: terminal settings not restored"
fi
t kill-server

# --- The session killed under the program ----------------------------------
killed_in() {  # $1: what is shown, $2...: the keys from the menu to it; the last is its text
    local name=$1 marker=${!#}
    rm -f "$work/pid" "$work/status"
    # The shell around the program ignores the hang-up, to write down how
    # the program ended; the program installs its own handler all the same.
    new_session "bash --norc --noprofile -c 'trap \"\" HUP; echo \$\$ >$work/pid; '$program' --dir $work/data; echo \$? >$work/status'"
    wait_for "--:MENU:--" || return
    shift
    while [ $# -gt 1 ]; do
        case $1 in
            text:*) type_text "${1#text:}" ;;
            *) t send-keys -t q "$1" ;;
        esac
        shift
        sleep 0.02
    done
    wait_for "$marker" || return
    t kill-session -t q
    for _ in $(seq 60); do
        [ -s "$work/status" ] && break
        sleep 0.05
    done
    local status
    status=$(cat "$work/status" 2>/dev/null)
    case $status in
        0 | 129) ;;  # the end of its input, or the hang-up
        "") fail "$name: the program still runs 3 s after its terminal was closed" ;;
        *) fail "$name: the program ended with status $status when its terminal was closed" ;;
    esac
    t kill-server 2>/dev/null
}
killed_in "chart" Enter text:10/6/90 Enter x "For Sat"
killed_in "message pause" Enter text:99 Enter "DATE ERROR"

[ "$failures" = 0 ] && echo "all passed"
exit $((failures > 0))
