#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Figures for the window, each measured side by side in one run (the two
# sides alternate). Prints one line per figure, "NAME: RATIO (goal <= X)";
# everything else goes to stderr. The two timing figures are the median of
# each round's ratio, with their range, since a busy machine spreads single
# runs wider than the margin to the goal.
# Usage: gui-bench.sh BUILD_DIR   (RUNS=n sets the runs per side, default 7;
# GUI_RUNS=n the rounds of the timing figures, default 15; PRESSES=n the
# presses of the growth figure, default 10000)
set -euo pipefail

build=$(cd "${1:?usage: gui-bench.sh BUILD_DIR}" && pwd)
runs=${RUNS:-7}
gui_runs=${GUI_RUNS:-15}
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

ratio() { awk -v n="$1$suffix" -v a="$2" -v b="$3" -v g="$4" 'BEGIN { printf "%s: %.2f (goal <= %s)\n", n, a / b, g }'; }

# NAME GOAL then one ratio a line on standard input: their median and range.
ratios() {
    sort -g | awk -v n="$1$suffix" -v g="$2" '{ v[NR] = $1 } END {
        m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
        printf "%s: %.2f (goal <= %s; range %.2f-%.2f over %d rounds)\n", n, m, g, v[1], v[NR], NR }'
}
# The ratio of the last two entries of two arrays, by name.
last_ratio() {
    local -n a=$1 b=$2
    awk -v x="${a[-1]}" -v y="${b[-1]}" 'BEGIN { printf "%.4f\n", x / y }'
}

cat "$data/10_D.txt" > /dev/null  # warm cache
core_ns=() open_ns=() open_kib=() idle_kib=() start_ns=() bare_ns=() open_ratios=() start_ratios=()
core() { core_ns+=("$("$gui" core "$data")"); }
window() {
    local ns kib
    { read -r ns; read -r kib; } < <("$gui" open "$data" 2>/dev/null)
    open_ns+=("$ns") open_kib+=("$kib")
}
startup() { start_ns+=("$(elapsed_ns "$gui" startup)"); }
bare() { bare_ns+=("$(elapsed_ns "$bare")"); }
echo "gui-bench$suffix: load before $(cut -d' ' -f1-3 /proc/loadavg)" >&2
for ((round = 0; round < gui_runs; round++)); do
    in_turn "$round" core window
    open_ratios+=("$(last_ratio open_ns core_ns)")
    ((round < runs)) && idle_kib+=("$("$gui" idle 2>/dev/null)")
    in_turn "$round" startup bare
    start_ratios+=("$(last_ratio start_ns bare_ns)")
done
echo "gui-bench$suffix: load after $(cut -d' ' -f1-3 /proc/loadavg)" >&2

core=$(printf '%s\n' "${core_ns[@]}" | median)
open=$(printf '%s\n' "${open_ns[@]}" | median)
echo "gui-open-vs-core$suffix: window $(ms "$open") ms, core $(ms "$core") ms" >&2
printf '%s\n' "${open_ratios[@]}" | ratios gui-open-vs-core 1.2

peak=$(printf '%s\n' "${open_kib[@]}" | median)
idle=$(printf '%s\n' "${idle_kib[@]}" | median)
echo "gui-peak-memory$suffix: $((${peak%.*} / 1024)) MiB after the open, $((${idle%.*} / 1024)) MiB idle, $((source_size / 1048576)) MiB source" >&2
ratio gui-peak-memory "$(((${peak%.*} - ${idle%.*}) * 1024))" "$source_size" 1.15

start=$(printf '%s\n' "${start_ns[@]}" | median)
floor=$(printf '%s\n' "${bare_ns[@]}" | median)
echo "startup-vs-bare-qt$suffix: window $(ms "$start") ms, bare Qt $(ms "$floor") ms" >&2
printf '%s\n' "${start_ratios[@]}" | ratios startup-vs-bare-qt 1.2

{ read -r first; read -r last; } < <("$gui" growth "$normal" "$presses" "$block" 2>/dev/null)
echo "growth$suffix: first $block presses $((first / 1000000)) ms, last $block $((last / 1000000)) ms ($((presses * 31)) lines in all)" >&2
ratio growth "$last" "$first" 1.5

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
