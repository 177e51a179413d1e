#!/usr/bin/env bash
# The program in a real terminal, driven through tmux: the splash screen's
# text, colours and cursor, the menu moved with real arrow keys, a resize to
# a terminal too small and back, the way out through "EXIT TO DOS -" and
# through Ctrl+C, and a terminal that is as it was afterwards; a terminal of
# 80 x 24 and a larger one, keys typed under the notice of a terminal too
# small, the chart's text, the title naming the screen, the PC's colours, and
# a locale without UTF-8.
# Usage: tmux_session_test.sh path/to/quorvale. Exits 77 (skipped) without tmux.
set -u
program=$1
command -v tmux >/dev/null || { echo "tmux is not installed: skipped"; exit 77; }

work=$(mktemp -d)
# A server of the test's own for each session, on a socket of its own.
session=0
t() { tmux -S "$work/tmux-$session.socket" "$@"; }
cleanup() {
    t kill-server 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
screen() { t capture-pane -p -t q; }
row() { screen | sed -n "${1}p"; }
cursor() { t display -p -t q '#{cursor_y},#{cursor_x}'; }  # both from 0
# Waits up to 5 seconds for the screen to show a text.
wait_for() {
    for _ in $(seq 50); do
        screen | grep -qF -- "$1" && return 0
        t has-session 2>/dev/null || break
        sleep 0.1
    done
    fail "waited in vain for: $1"
    screen
    return 1
}
expect_cursor() {
    local want=$1 got
    for _ in $(seq 20); do
        got=$(cursor)
        [ "$got" = "$want" ] && return 0
        sleep 0.05
    done
    fail "cursor at $got (row,column from 0), expected $want: $2"
}

# TERM=screen, whose terminfo entry has eight colours: without COLORTERM
# the program takes the sixteen of SGR 30 to 37 and 90 to 97.
echo "set -g default-terminal screen" >"$work/tmux.conf"
mkdir "$work/data"
printf 'Dallas\r\n 32.8 \r\n-96.8 \r\nN\r\nNo\r\n' >"$work/data/LOCFILE.DAT"

# One session per run, each in a shell, so that the terminal can be checked
# after the program has left it.
start() {  # $1: COLORTERM, $2: rows (25), $3: LANG (C.UTF-8)
    session=$((session + 1))
    rm -f "$work/stty.before" "$work/stty.after"
    t -f "$work/tmux.conf" new-session -d -s q -x 80 -y "${2:-25}" -e "LANG=${3:-C.UTF-8}" \
        -e "COLORTERM=$1" "bash --norc --noprofile"
    # What the program sends, as it reaches the terminal; and a title of the
    # shell's own, for the program to give back.
    t pipe-pane -t q -o "cat >>'$work/output-$session'"
    t send-keys -t q "printf '\\033]2;the-shells-title\\007'" Enter
    # In a shell of its own, so that Ctrl+Z stops the whole job and fg
    # resumes it with the rest of its commands still to come.
    # The shell ignores Ctrl+C, so that it goes on to write down how the
    # program ended (the program handles Ctrl+C itself all the same).
    local job="trap '' INT; stty -g >'$work/stty.before'; clear; '$program' --dir '$work/data'"
    job+="; echo EXIT=\\\$?; stty -g >'$work/stty.after'"
    t send-keys -t q -l "bash -c \"$job\""
    t send-keys -t q Enter
    wait_for "--:MENU:--"
}
terminal_restored() {  # $1: the way out, $2: the exit status
    wait_for "EXIT=$2" || return
    cmp -s "$work/stty.before" "$work/stty.after" || fail "$1: terminal settings not restored"
    screen | grep -qF "WELCOME TO THE" && fail "$1: the alternate screen was not left"
    [ "$(t display -p -t q '#{cursor_flag}')" = 1 ] || fail "$1: cursor left hidden"
    t send-keys -t q "echo usable-\$((6*7))" Enter
    wait_for "usable-42" >/dev/null || fail "$1: the shell does not answer"
    [ "$(title)" = the-shells-title ] || fail "$1: the title is not given back: $(title)"
}
title() { t display -p -t q '#{pane_title}'; }
wait_row() {  # $1: row, $2: its text, $3: what it shows
    for _ in $(seq 40); do
        [ "$(row "$1")" = "$2" ] && return 0
        sleep 0.05
    done
    fail "$3: row $1 is \"$(row "$1")\""
}
expect_title() {
    for _ in $(seq 20); do
        [ "$(title)" = "$1" ] && return 0
        sleep 0.05
    done
    fail "the title is \"$(title)\", expected \"$1\""
}
chart_of_6_october() {
    t send-keys -t q Enter
    wait_for "ENTER DATE"
    expect_title "quorvale (classic times) - date entry: a date (10/6/90) and Enter, Esc or Home restarts"
    t send-keys -t q -l 10/6/90
    t send-keys -t q Enter
    wait_for "ANY OTHER KEY"
    t send-keys -t q x
    wait_for "ORVANDE FISHING TIME FORECASTER"
    expect_title "quorvale (classic times) - chart Sat - Oct 6, 1990: any key next date, Esc stops"
}

# --- Direct colour, the menu, a resize, EXIT TO DOS -----------------------
start truecolor
[ "$(row 5)" = "                                WELCOME TO THE" ] || fail "row 5: $(row 5)"
[ "$(row 11)" = "                            -: QUORVALE :-" ] || fail "row 11: $(row 11)"
[ "$(row 18)" = "                       Active Location is Dallas" ] || fail "row 18: $(row 18)"
[ "$(row 23)" = "          BEGIN EXECUTION -     RUN DATE BLOCK -        CITY FILE -" ] ||
    fail "row 23: $(row 23)"
colours=$(t capture-pane -p -e -t q)
grep -qF $'\e[38;2;255;255;85m' <<<"$colours" || fail "no yellow (14) in direct colour"
grep -qF $'\e[38;2;255;85;85mActive Location is Dallas' <<<"$colours" ||
    fail "location line not light red (12): $(grep -F Active <<<"$colours" | cat -v)"
grep -qF $'\e[38;2;85;255;85m--:MENU:--' <<<"$colours" ||
    fail "menu title not light green (10)"
expect_cursor "22,27" "menu entry 1"
t send-keys -t q Down
expect_cursor "23,27" "Down to entry 2"
t send-keys -t q Right
expect_cursor "23,51" "Right from entry 2 to entry 4"
t send-keys -t q Left Left
expect_cursor "22,67" "Left twice, to entry 5"
t send-keys -t q Up Up Up Up
expect_cursor "22,27" "Up to entry 1"

t resize-window -t q -x 60 -y 20
wait_for "80 x 24"
t resize-window -t q -x 80 -y 25
wait_for "--:MENU:--"
[ "$(row 5)" = "                                WELCOME TO THE" ] || fail "after the resize: $(row 5)"

t send-keys -t q Up
expect_cursor "23,69" "Up from entry 1 to EXIT TO DOS"
t send-keys -t q Enter
terminal_restored "EXIT TO DOS" 0
t kill-server

# --- Sixteen colours, Ctrl+C ---------------------------------------------
start ""
grep -qF $'\e[93m' <(t capture-pane -p -e -t q) || fail "no bright yellow in 16 colours"
t send-keys -t q Down
expect_cursor "23,27" "Down to entry 2"
t send-keys -t q C-z
# The shell's job is the bash around the program, which may stop first: its
# "Stopped" can land on the program's screen just before the program leaves
# it. The screen left is the sign that the program has given the terminal back.
for _ in $(seq 100); do
    [ "$(t display -p -t q '#{alternate_on}')" = 0 ] && break
    sleep 0.05
done
[ "$(t display -p -t q '#{alternate_on}')" = 0 ] || fail "Ctrl+Z: the alternate screen was not left"
t send-keys -t q "stty -g | cmp -s - '$work/stty.before' && echo suspended-restored" Enter
wait_for "suspended-restored"
[ "$(title)" = the-shells-title ] || fail "Ctrl+Z: the title is not given back: $(title)"
t send-keys -t q fg Enter
wait_for "--:MENU:--"
expect_title "quorvale (classic times) - menu: arrows move, Enter runs, T accurate times"
expect_cursor "23,27" "back from fg on entry 2"
t send-keys -t q C-c
terminal_restored "Ctrl+C" 130  # the terminal given back, then ended by the signal

# --- 80 x 24, keys under the notice, the chart, a larger terminal, a crash --
start truecolor 24
expect_title "quorvale (classic times) - menu: arrows move, Enter runs, T accurate times"
# Row 25 is blank: rows 1 to 24 show, where they always stand.
[ "$(row 5)" = "                                WELCOME TO THE" ] || fail "80 x 24, row 5: $(row 5)"
expect_cursor "22,27" "80 x 24, menu entry 1"
# Up and Enter would end the program through EXIT TO DOS, unseen.
t resize-window -t q -x 70 -y 20
wait_for "at least 80 x 24"
t send-keys -t q Up Enter
sleep 0.3
t resize-window -t q -x 80 -y 24
wait_for "--:MENU:--"
expect_cursor "22,27" "keys under the notice were dropped"
# The chart in 24 rows: its text whole, in runs, the zone label on row 24.
chart_of_6_october
[ "$(row 1)" = "$(printf '%29s')ORVANDE FISHING TIME FORECASTER" ] || fail "chart row 1: $(row 1)"
[ "$(row 2)" = "$(printf '%34s')For Sat - Oct 6, 1990" ] || fail "chart row 2: $(row 2)"
[ "$(row 24)" = "$(printf '%28s')Central Standard Time" ] || fail "chart row 24: $(row 24)"
row 23 | grep -qE '^ +0 .*4 .*8 .*12.*16.*20.*24$' || fail "chart hours: $(row 23)"
# A larger terminal: the chart in its middle, the margin in its blue.
t resize-window -t q -x 100 -y 31
wait_row 4 "$(printf '%39s')ORVANDE FISHING TIME FORECASTER" "centred chart"
backgrounds=$(t capture-pane -p -e -N -t q | grep -o $'\e\\[48;[0-9;]*m' | sort -u)
[ "$backgrounds" = $'\e[48;2;0;0;170m' ] ||
    fail "margin not in the chart's blue: $(cat -v <<<"$backgrounds")"
t send-keys -t q Escape
wait_for "--:MENU:--"
wait_row 8 "$(printf '%42s')WELCOME TO THE" "centred text screen"
pid=$(pgrep -f "^$program --dir $work/data")
[ -n "$pid" ] && kill -SEGV "$pid"
wait_for "EXIT=139" && [ "$(title)" = the-shells-title ] || fail "SIGSEGV: title not given back"
[ "$(t display -p -t q '#{alternate_on}')" = 0 ] || fail "SIGSEGV: the alternate screen was not left"
t kill-server

# --- Eight colours in terminfo, no UTF-8 in the locale ----------------------
start "" 25 C
# The sixteen colours set to the PC's (its blue in place of the theme's),
# and set back at the end, after the last of them was set.
wait_for "--:MENU:--"
grep -qF $'\e]4;0;rgb:00/00/00;4;rgb:00/00/aa;' "$work/output-$session" ||
    fail "the PC's colours were not set: $(grep -ao $'\e]4[^\a]*' "$work/output-$session" | cat -v)"
chart_of_6_october
# Nothing but ASCII, and the chart's lines in - and |.
t capture-pane -p -t q | LC_ALL=C grep -q '[^ -~]' && fail "LANG=C: not ASCII: $(screen)"
row 12 | grep -qF -- "-----+-----" || fail "LANG=C: no grid line: $(row 12)"
row 10 | grep -qF -- "|" || fail "LANG=C: no grid column: $(row 10)"
t send-keys -t q Escape
wait_for "--:MENU:--"
# Ctrl+C still ends the program under the notice.
t resize-window -t q -x 70 -y 20
wait_for "at least 80 x 24"
t send-keys -t q C-c
terminal_restored "Ctrl+C under the notice" 130
tail -c 200 "$work/output-$session" | grep -qF $'\e]104\a' || fail "the colours were not set back"
t kill-server

[ "$failures" = 0 ] && echo "all passed"
exit $((failures > 0))
