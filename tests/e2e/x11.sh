# SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# shellcheck shell=bash
# Helpers for the end-to-end scripts: an Xvfb of our own and the program in
# a scratch folder. Source it; it sets DISPLAY and cleans up on exit.
# Functions are named in snake_case.

if ! command -v Xvfb >/dev/null || ! command -v xdotool >/dev/null; then
    echo "SKIP: Xvfb or xdotool is not installed"
    exit 77
fi

# What the helpers and a script share, and nothing else:
work=           # the scratch folder, removed on exit; the script makes it
program_pid=    # the running program (start_program)
program_err=    # a file for the program's standard error, shown on a failure
program_status= # the program's exit status (program_exit)
xvfb_pid=       # the X server and what it said (start_xvfb)
xvfb_log=

# Whether a process is there and not yet a zombie: a command substitution
# can't reap the script's children, so kill -0 alone would still find them.
# The state is the field after the command's name in parentheses.
running() {
    local stat
    { stat=$(<"/proc/$1/stat"); } 2>/dev/null || return 1
    stat=${stat##*) }
    [[ ${stat:0:1} != Z ]]
}

# Gives a process five seconds to end; false if it is still running.
await_end() {
    wait_until 50 not_running "$1"
}

not_running() {
    ! running "$1"
}

# Ends a child of the script and waits until it is gone, so that the next
# test never meets it still closing down.
stop() {
    kill "$1" 2>/dev/null || return 0
    await_end "$1" || kill -KILL "$1" 2>/dev/null
    wait "$1" 2>/dev/null
}

# What a failure needs to be understood: how the program ended, what it
# said, and whether the X server was still there.
e2e_report() {
    if [[ -n ${program_pid:-} ]] && ! running "$program_pid"; then
        local ended=0
        wait "$program_pid" 2>/dev/null || ended=$?
        ((ended > 128)) && ended+=" (SIG$(kill -l $((ended - 128))))"
        echo "the program had ended, status $ended" >&2
    fi
    if [[ -s ${program_err:-} ]]; then
        echo "its standard error:" >&2
        sed 's/^/> /' "$program_err" >&2
    fi
    if [[ -n ${xvfb_pid:-} ]]; then
        running "$xvfb_pid" || echo "Xvfb had ended" >&2
        if [[ -s $xvfb_log ]]; then
            echo "Xvfb said:" >&2
            sed 's/^/> /' "$xvfb_log" >&2
        fi
    fi
}

# $1: the script's exit status, when another trap calls this one.
e2e_cleanup() {
    local status=${1:-$?}
    ((status == 0)) || e2e_report
    [[ -n ${program_pid:-} ]] && stop "$program_pid"
    [[ -n ${xvfb_pid:-} ]] && stop "$xvfb_pid"
    [[ -n ${work:-} ]] && rm -rf "$work"
    [[ -n ${xvfb_log:-} ]] && rm -f "$xvfb_log"
    return 0
}
trap e2e_cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Starts COMMAND... in FOLDER, its standard error into program_err when
# the script names one. Usage: start_program FOLDER COMMAND...
start_program() {
    local folder=$1
    shift
    if [[ -n $program_err ]]; then
        (cd "$folder" && exec "$@" 2>"$program_err") &
    else
        (cd "$folder" && exec "$@") &
    fi
    program_pid=$!
}

# The title of the program's message boxes: the name of its executable
# without the extension (fajlkezeles for fajlkezeles.exe).
program_title() {
    local name
    name=$(basename "$1")
    echo "${name%%.*}"
}

# Waits until COMMAND... succeeds, trying every tenth of a second for
# TENTHS tenths. Usage: wait_until TENTHS COMMAND...
wait_until() {
    local tenths=$1
    shift
    for _ in $(seq "$tenths"); do
        "$@" && return 0
        sleep 0.1
    done
    "$@"
}

# Xvfb picks a free display number itself and tells it through a pipe.
# Without -noreset it starts afresh whenever its last client leaves, and
# refuses whoever connects meanwhile: the program starting just as one
# xdotool ends. $1 is the screen's size, 1024x768x24 unless given.
# shellcheck disable=SC2120 # the size is optional
start_xvfb() {
    local fifo
    fifo=$(mktemp -u)
    mkfifo "$fifo"
    xvfb_log=$(mktemp)
    Xvfb -displayfd 3 -screen 0 "${1:-1024x768x24}" -nolisten tcp -noreset 3>"$fifo" 2>"$xvfb_log" &
    xvfb_pid=$!
    local number
    read -r -t 20 number <"$fifo" || fail "Xvfb did not start"
    rm -f "$fifo"
    export DISPLAY=":$number"
}

# The names the scripts shared with other displays (sway.sh) use.
start_display() {
    start_xvfb
}

screenshot() {
    import -window root "$1"
}

# Waits for a window whose title is exactly $1 and prints its id; $2 is
# how many tenths of a second to wait (10 s when not given). It runs in a
# command substitution, so the caller ends the script when it fails.
wait_window() {
    local id
    for _ in $(seq "${2:-100}"); do
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1)
        [[ -n $id ]] && { echo "$id"; return 0; }
        if [[ -n ${program_pid:-} ]] && ! running "$program_pid"; then
            fail "the program ended before a window titled '$1' showed"
        fi
        sleep 0.1
    done
    fail "no window titled '$1'"
}

window_gone() {
    ! xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1
}

wait_gone() {
    wait_until 100 window_gone "$1" || fail "window '$1' stayed open"
}

source "$(dirname "${BASH_SOURCE[0]}")/controls.sh"

# Clicks at a point of a window's client area.
click() {
    xdotool mousemove --sync --window "$1" "$2" "$3" click 1
}

# Presses a key in a window: the pointer goes there and the window gets the
# keyboard, as no window manager runs to do it.
key_in() {
    xdotool mousemove --window "$1" 5 5
    xdotool windowfocus --sync "$1" 2>/dev/null || true
    xdotool key --clearmodifiers "$2"
}

# Expects the program to end within five seconds, failing with $1 if it
# does not, and sets program_status to its exit status.
program_exit() {
    await_end "$program_pid" || fail "$1"
    program_status=0
    wait "$program_pid" || program_status=$?
    program_pid=
}

# Presses Esc in the main window and expects the program to end with
# status 0 within five seconds.
expect_exit_on_escape() {
    key_in "$1" Escape
    program_exit "Esc did not end the program"
    [[ $program_status == 0 ]] || fail "exit status $program_status"
}
