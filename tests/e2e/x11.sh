# Helpers for the end-to-end scripts: an Xvfb of our own and the program in
# a scratch folder. Source it; it sets DISPLAY and cleans up on exit. A
# script that sends the program's standard error to a file names it in
# program_err, so that a failure shows it.

command -v Xvfb >/dev/null && command -v xdotool >/dev/null || {
    echo "SKIP: Xvfb or xdotool is not installed"
    exit 77
}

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
    for _ in $(seq 50); do
        running "$1" || return 0
        sleep 0.1
    done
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

# Xvfb picks a free display number itself and tells it through a pipe.
# Without -noreset it starts afresh whenever its last client leaves, and
# refuses whoever connects meanwhile: the program starting just as one
# xdotool ends. $1 is the screen's size, 1024x768x24 unless given.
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

wait_gone() {
    for _ in $(seq 100); do
        xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 || return 0
        sleep 0.1
    done
    fail "window '$1' stayed open"
}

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
