# SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# shellcheck shell=bash
# Helpers for the end-to-end scripts on weston, a Wayland compositor that
# draws no title bars, so that Qt would draw its own. weston runs in an
# Xvfb of our own (its X11 back end), so that xdotool's real clicks and
# keys reach it, and the screen is read back from Xvfb. Source it after
# x11.sh; it starts both and sets WAYLAND_DISPLAY for the program. The
# script names its scratch folder in work before it reads the screen.

command -v weston >/dev/null || { echo "SKIP: weston is not installed"; exit 77; }
compgen -G "/usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so" >/dev/null || {
    echo "SKIP: Qt's Wayland platform (qt6-wayland) is not installed"
    exit 77
}

weston_cleanup() {
    local status=$?
    [[ -n ${program_pid:-} ]] && stop "$program_pid"
    [[ -n ${weston_pid:-} ]] && stop "$weston_pid"
    if ((status != 0)) && [[ -s ${weston_runtime:-}/log ]]; then
        echo "weston said:" >&2
        tail -20 "$weston_runtime/log" | sed 's/^/> /' >&2
    fi
    [[ -n ${weston_runtime:-} ]] && rm -rf "$weston_runtime"
    e2e_cleanup "$status"
}
trap weston_cleanup EXIT

# A plain background without a panel, so that a window is what differs
# from the background colour on the screen.
WestonBackground=204060
start_weston() {
    start_xvfb
    weston_runtime=$(mktemp -d)
    cat >"$weston_runtime/weston.ini" <<INI
[core]
idle-time=0
[shell]
background-color=0xff$WestonBackground
panel-position=none
INI
    XDG_RUNTIME_DIR=$weston_runtime weston --config="$weston_runtime/weston.ini" \
        --backend=x11-backend.so --use-pixman --width=1024 --height=768 \
        --socket=wayland-e2e >"$weston_runtime/log" 2>&1 &
    weston_pid=$!
    for _ in $(seq 100); do
        [[ -S $weston_runtime/wayland-e2e ]] && break
        running "$weston_pid" || { echo "SKIP: weston did not start: $(tail -1 "$weston_runtime/log")"; exit 77; }
        sleep 0.1
    done
    [[ -S $weston_runtime/wayland-e2e ]] || fail "weston made no socket"
    export XDG_RUNTIME_DIR=$weston_runtime WAYLAND_DISPLAY=wayland-e2e QT_QPA_PLATFORM=wayland
}

# Prints WIDTHxHEIGHT+X+Y of what differs from the background on the
# screen: the one window that is shown, with its frame. weston draws the
# pointer too, so it is parked in the top left corner, and that corner is
# painted over: it can't change the box of anything larger.
# shellcheck disable=SC2154 # work is the script's
window_box() {
    xdotool mousemove 0 0
    import -window root "$work/screen.png" &&
        convert "$work/screen.png" -fill "#$WestonBackground" -draw "rectangle 0,0 47,47" \
            -format '%@' info:
}

# Waits until the screen shows the same window box for a second and
# prints it.
wait_window_box() {
    local box last='' same=0
    for _ in $(seq 100); do
        box=$(window_box)
        # A second apart: on a busy machine a window still being placed
        # can look the same twice within a fifth of a second.
        [[ $box == "$last" && $box != 0x0* ]] && same=$((same + 1)) || same=0
        ((same == 5)) && { echo "$box"; return 0; }
        last=$box
        if [[ -n ${program_pid:-} ]] && ! running "$program_pid"; then
            fail "the program ended before its window showed"
        fi
        sleep 0.2
    done
    fail "no steady window on the screen (last seen: $box)"
}
