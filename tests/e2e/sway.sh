# SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# shellcheck shell=bash
# The end-to-end helpers of x11.sh for sway, a Wayland compositor that
# draws title bars itself, in its headless back end: windows found in
# sway's tree by title, clicks through a virtual pointer (the headless
# seat has none), keys with wtype, the screen with grim. sway refuses to
# run as root, so there it runs as nobody, with a runtime folder of its
# own. Source it after x11.sh, whose helpers of the same names it replaces.

for tool in sway swaymsg wtype grim python3; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
compgen -G "/usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so" >/dev/null || {
    echo "SKIP: Qt's Wayland platform (qt6-wayland) is not installed"
    exit 77
}

sway_cleanup() {
    local status=$?
    [[ -n ${program_pid:-} ]] && stop "$program_pid"
    [[ -n ${keyboard_pid:-} ]] && stop "$keyboard_pid"
    [[ -n ${POINTER_PID:-} ]] && stop "$POINTER_PID"
    [[ -n ${sway_pid:-} ]] && stop "$sway_pid"
    if ((status != 0)) && [[ -s ${sway_runtime:-}/log ]]; then
        echo "sway said:" >&2
        grep -v '^\s*$' "$sway_runtime/log" | tail -20 | sed 's/^/> /' >&2
    fi
    [[ -n ${sway_runtime:-} ]] && rm -rf "$sway_runtime"
    e2e_cleanup "$status"
}
trap sway_cleanup EXIT

ScreenWidth=1024 ScreenHeight=768

start_display() {
    sway_runtime=$(mktemp -d)
    local user=()
    if ((EUID == 0)); then
        chown 65534:65534 "$sway_runtime"
        user=(setpriv --reuid=65534 --regid=65534 --clear-groups --)
    fi
    cat >"$sway_runtime/config" <<CONFIG
output HEADLESS-1 mode ${ScreenWidth}x$ScreenHeight position 0 0
xwayland disable
CONFIG
    (cd "$sway_runtime" && exec "${user[@]}" env -i PATH="$PATH" XDG_RUNTIME_DIR="$sway_runtime" \
        WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
        sway -c "$sway_runtime/config" >"$sway_runtime/log" 2>&1 </dev/null) &
    sway_pid=$!
    local socket
    for _ in $(seq 100); do
        socket=$(compgen -G "$sway_runtime/sway-ipc.*.sock" | head -1)
        [[ -n $socket ]] && compgen -G "$sway_runtime/wayland-*.lock" >/dev/null && break
        running "$sway_pid" || {
            echo "SKIP: sway did not start: $(grep -v '^\s*$' "$sway_runtime/log" | tail -1)"
            exit 77
        }
        sleep 0.1
    done
    [[ -n $socket ]] || fail "sway made no socket"
    local display
    display=$(compgen -G "$sway_runtime/wayland-*.lock" | head -1)
    display=$(basename "${display%.lock}")
    export XDG_RUNTIME_DIR=$sway_runtime WAYLAND_DISPLAY=$display SWAYSOCK=$socket
    export QT_QPA_PLATFORM=wayland
    unset DISPLAY
    # One keyboard for the whole run: a seat that loses its last keyboard
    # drops the key presses still on their way.
    wtype -s 100000000 &
    keyboard_pid=$!
    coproc POINTER { exec python3 "$(dirname "${BASH_SOURCE[0]}")/wl_pointer.py" "$ScreenWidth" "$ScreenHeight"; }
}

# Prints the sway tree's window whose title is $1 (or whose id is $1 when
# it is a number) as "ID X Y", X and Y where its client area starts.
sway_window() {
    swaymsg -t get_tree | python3 -c '
import json, sys
wanted = sys.argv[1]
def walk(node):
    yield node
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        yield from walk(child)
for node in walk(json.load(sys.stdin)):
    if node.get("pid") and (str(node["id"]) == wanted or node.get("name") == wanted) and node.get("visible"):
        print(node["id"], node["rect"]["x"] + node["window_rect"]["x"], node["rect"]["y"] + node["window_rect"]["y"])
        break
' "$1"
}

wait_window() {
    local found
    for _ in $(seq "${2:-100}"); do
        found=$(sway_window "$1")
        [[ -n $found ]] && { echo "${found%% *}"; return 0; }
        if [[ -n ${program_pid:-} ]] && ! running "$program_pid"; then
            fail "the program ended before a window titled '$1' showed"
        fi
        sleep 0.1
    done
    fail "no window titled '$1'"
}

wait_gone() {
    for _ in $(seq 100); do
        [[ -z $(sway_window "$1") ]] && return 0
        sleep 0.1
    done
    fail "window '$1' stayed open"
}

pointer() {
    echo "$*" >&"${POINTER[1]}"
    local answer
    if ! read -r -t 10 answer <&"${POINTER[0]}" || [[ $answer != ok ]]; then
        fail "the virtual pointer did not take '$*'"
    fi
}

# Clicks at a point of a window's client area.
click() {
    local id x y
    read -r id x y <<<"$(sway_window "$1")"
    [[ -n $id ]] || fail "no window $1 to click"
    pointer click $((x + $2)) $((y + $3))
}

# Presses a key in a window, which gets the keyboard first.
key_in() {
    swaymsg -q "[con_id=$1] focus" || fail "sway did not focus window $1"
    wtype -k "$2" || fail "wtype did not press $2"
}

screenshot() {
    grim "$1"
}
