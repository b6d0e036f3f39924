#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Figures for the window, each measured side by side in one run (the two
# sides alternate). Prints one line per figure, "NAME: RATIO (goal <= X)";
# everything else goes to stderr. The two timing figures are the median of
# each round's ratio, "; range A-B over N rounds" after the goal. An open's
# time is mostly that of making its 248 MiB present, which on some virtual
# machines costs up to five times more once the host has taken back the
# memory freed before (after about two seconds): so each process opens
# several times, and a round compares the median of the opens after the
# first, each of which reuses the memory the one before freed, on both
# sides alike. Start-up and the bare Qt program alternate in rounds of
# their own, each side first as often as the other.
# Usage: gui-bench.sh BUILD_DIR   (RUNS=n sets the runs of the idle memory,
# default 7; GUI_RUNS=n the rounds of the timing figures, default 15;
# OPENS=n the opens of each process, default 5; STARTS=n the start-ups of
# each side in a round, default 4; PRESSES=n the presses of the growth
# figure, default 10000: a window grown by nine tenths of them, then the
# last tenth in turns with a fresh window)
set -euo pipefail

build=$(cd "${1:?usage: gui-bench.sh BUILD_DIR}" && pwd)
runs=${RUNS:-7}
gui_runs=${GUI_RUNS:-15}
opens=${OPENS:-5}
starts=${STARTS:-4}
((opens >= 2)) || { echo "gui-bench: OPENS must be at least 2: the first open only warms up" >&2; exit 2; }
presses=${PRESSES:-10000}
block=$((presses / 10))
here=$(cd "$(dirname "$0")" && pwd)
source "$here/common.sh"
gui="$build/bench/gui/bench_gui"
bare="$build/bench/gui/bench_bare_qt"
[[ -x $gui && -x $bare ]] || { echo "gui-bench: $gui not built" >&2; exit 0; }

# Headless, and without the desktop's theme, so runs compare. The second
# pass (below) runs on an X server with a screen reader's bridge up.
export QT_QPA_PLATFORM=${GUI_BENCH_PLATFORM:-offscreen}
unset QT_QPA_PLATFORMTHEME
suffix=${GUI_BENCH_SUFFIX:-}

# The same source as the core's figures, in the same folder.
data="$build/bench-data"
normal="$data/gui-normal"
mkdir -p "$normal"
big_source "$data/10_D.txt"
cp "$here/../samples/10_D.txt" "$normal/10_D.txt"
source_size=$(stat -c %s "$data/10_D.txt")

cat "$data/10_D.txt" > /dev/null  # warm cache
# The median of the arguments.
sides() { printf '%s\n' "$@" | median; }
core_ns=() open_ns=() first_core_ns=() first_open_ns=() open_kib=() idle_kib=() open_rounds=()
# NAME COMMAND...: of the opens that COMMAND times in one process, appends
# the median of those after the first to the array NAME and the first to
# first_NAME; what COMMAND prints after them is left in after_opens.
timed_opens() {
    local -n all=$1 first=first_$1
    local times
    shift
    mapfile -t times < <("$@")
    ((${#times[@]} >= opens)) || { echo "gui-bench: $* failed" >&2; exit 1; }
    first+=("${times[0]}")
    all+=("$(printf '%s\n' "${times[@]:1:opens-1}" | median)")
    after_opens=("${times[@]:opens}")
}
core() { timed_opens core_ns "$gui" core "$data" "$opens"; }
window() {
    timed_opens open_ns "$gui" open "$data" "$opens" 2>/dev/null
    open_kib+=("${after_opens[0]}")
}
echo "gui-bench$suffix: load before $(cut -d' ' -f1-3 /proc/loadavg)" >&2
for ((round = 0; round < gui_runs; round++)); do
    in_turn "$round" core window
    open_rounds+=("${open_ns[-1]} ${core_ns[-1]}")
    if ((round < runs)); then
        idle_kib+=("$("$gui" idle 2>/dev/null)")
    fi
done

start_rounds=()
# Qt 6.4's Wayland client now and then hangs at exit (its event thread
# never wakes); a time limit keeps the run going, and the round's median
# leaves such a start out.
startup() { start_ns+=("$(elapsed_ns timeout 20 "$gui" startup)"); }
bare() { bare_ns+=("$(elapsed_ns timeout 20 "$bare")"); }
for ((round = 0; round < gui_runs; round++)); do
    start_ns=() bare_ns=()
    for ((i = 0; i < starts; i++)); do
        in_turn "$((round + i))" startup bare
    done
    start_rounds+=("$(sides "${start_ns[@]}") $(sides "${bare_ns[@]}")")
done
echo "gui-bench$suffix: load after $(cut -d' ' -f1-3 /proc/loadavg)" >&2

echo "gui-open-vs-core$suffix: window $(ms "$(sides "${open_ns[@]}")") ms, core $(ms "$(sides "${core_ns[@]}")") ms;" \
    "first opens window $(ms "$(sides "${first_open_ns[@]}")") ms, core $(ms "$(sides "${first_core_ns[@]}")") ms" >&2
printf '%s\n' "${open_rounds[@]}" | rounds_figure "gui-open-vs-core$suffix" 1.2

peak=$(sides "${open_kib[@]}")
idle=$(sides "${idle_kib[@]}")
echo "gui-peak-memory$suffix: $((peak / 1024)) MiB after the open, $((idle / 1024)) MiB idle, $((source_size / 1048576)) MiB source" >&2
figure "gui-peak-memory$suffix" "$(((peak - idle) * 1024))" "$source_size" 1.15

echo "startup-vs-bare-qt$suffix: window $(ms "$(sides "${start_rounds[@]%% *}")") ms," \
    "bare Qt $(ms "$(sides "${start_rounds[@]##* }")") ms" >&2
printf '%s\n' "${start_rounds[@]}" | rounds_figure "startup-vs-bare-qt$suffix" 1.2

{ read -r first; read -r last; } < <("$gui" growth "$normal" "$presses" "$block" 2>/dev/null)
echo "growth$suffix: a press takes $((first / 1000)) µs on a fresh window, $((last / 1000)) µs on one of $(((presses - block) * 31)) lines and more (medians of $block each, in turns)" >&2
figure "growth$suffix" "$last" "$first" 1.5

# The same figures again with the accessibility bridge active, as for a
# screen reader user: on Xvfb (the headless platform has no bridge), on a
# session bus of their own, with the bridge forced on.
if [[ -z $suffix ]]; then
    if ! command -v xvfb-run >/dev/null || ! command -v dbus-run-session >/dev/null; then
        echo "gui-bench: accessibility figures SKIPPED: xvfb-run or dbus-run-session is not installed" >&2
    else
        GUI_BENCH_PLATFORM=xcb GUI_BENCH_SUFFIX=-a11y QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
            xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" \
            dbus-run-session -- "$0" "$build" 2> >(grep -v '^dbus-daemon' >&2)
    fi
fi

# The same figures on Wayland, both sides on the same compositor: weston
# headless, which draws no title bars, so the window takes its costlier
# path there (it asks the compositor, then draws its own bar).
if [[ -z $suffix ]]; then
    if ! command -v weston >/dev/null ||
        ! compgen -G "/usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so" >/dev/null; then
        echo "gui-bench: Wayland figures SKIPPED: weston or qt6-wayland is not installed" >&2
    else
        runtime=$(mktemp -d)
        XDG_RUNTIME_DIR=$runtime weston --backend=headless-backend.so --use-pixman --idle-time=0 \
            --socket=bench >"$runtime/log" 2>&1 &
        weston=$!
        for _ in $(seq 100); do
            [[ -S $runtime/bench ]] && break
            sleep 0.1
        done
        if [[ -S $runtime/bench ]]; then
            XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=bench GUI_BENCH_PLATFORM=wayland \
                GUI_BENCH_SUFFIX=-wayland "$0" "$build" || true
        else
            echo "gui-bench: Wayland figures SKIPPED: weston did not start: $(tail -1 "$runtime/log")" >&2
        fi
        kill "$weston" 2>/dev/null
        wait "$weston" 2>/dev/null
        rm -rf "$runtime"
    fi
fi
