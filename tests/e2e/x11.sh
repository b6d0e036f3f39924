# Helpers for the end-to-end scripts: an Xvfb of our own and the program in
# a scratch folder. Source it; it sets DISPLAY and cleans up on exit.

command -v Xvfb >/dev/null && command -v xdotool >/dev/null || {
    echo "SKIP: Xvfb or xdotool is not installed"
    exit 77
}

e2e_cleanup() {
    [[ -n ${program_pid:-} ]] && kill "$program_pid" 2>/dev/null
    [[ -n ${xvfb_pid:-} ]] && kill "$xvfb_pid" 2>/dev/null
    [[ -n ${work:-} ]] && rm -rf "$work"
    return 0
}
trap e2e_cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Xvfb picks a free display number itself and tells it through a pipe.
# $1 is the screen's size, 1024x768x24 unless given.
start_xvfb() {
    local fifo
    fifo=$(mktemp -u)
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 "${1:-1024x768x24}" -nolisten tcp 3>"$fifo" 2>/dev/null &
    xvfb_pid=$!
    local number
    read -r -t 20 number <"$fifo" || fail "Xvfb did not start"
    rm -f "$fifo"
    export DISPLAY=":$number"
}

# Waits for a window whose title is exactly $1 and prints its id; $2 is
# how many tenths of a second to wait (10 s when not given).
wait_window() {
    local id
    for _ in $(seq "${2:-100}"); do
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1)
        [[ -n $id ]] && { echo "$id"; return 0; }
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

# Presses Esc in the main window and expects the program to end with
# status 0 within five seconds.
expect_exit_on_escape() {
    key_in "$1" Escape
    for _ in $(seq 50); do
        kill -0 "$program_pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$program_pid" 2>/dev/null && fail "Esc did not end the program"
    local status=0
    wait "$program_pid" || status=$?
    program_pid=
    [[ $status == 0 ]] || fail "exit status $status"
}
