#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Figures for the Windows program under Wine, each side by side in one run
# (the sides alternate, each figure is the ratio of their medians), and the
# zip's size. Prints one line per figure, "NAME: RATIO (goal <= X)" or
# "NAME: VALUE (information)"; everything else goes to stderr.
# Usage: wine-bench.sh WINDOWS_BUILD_DIR LINUX_BENCH_BUILD_DIR
# (RUNS=n sets the runs per side, default 7)
set -euo pipefail

win=$(cd "${1:?usage: wine-bench.sh WINDOWS_BUILD_DIR LINUX_BENCH_BUILD_DIR}" && pwd)
linux=$(cd "${2:?usage: wine-bench.sh WINDOWS_BUILD_DIR LINUX_BENCH_BUILD_DIR}" && pwd)
runs=${RUNS:-7}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/common.sh"
repo=$(dirname "$here")
gui_exe=$win/bench/gui/bench_gui.exe
bare_exe=$win/bench/gui/bench_bare_qt.exe
linux_gui=$linux/bench/gui/bench_gui
for program in "$gui_exe" "$bare_exe" "$linux_gui"; do
    [[ -e $program ]] || { echo "wine-bench: $program is not built" >&2; exit 1; }
done

# The end-to-end tests' Xvfb, window manager and Wine prefix.
source "$repo/tests/e2e/x11.sh" >&2
source "$repo/tests/e2e/wine.sh" >&2
start_xvfb
start_wine "$win/wineprefix-bench"
# One Wine server for all runs: each start then costs what a start on
# Windows costs, not a server's.
wineserver -p
"${wine[@]}" cmd /c exit 2>/dev/null || true

# The large source of the Linux figures.
data=$win/bench-data
big_source "$data/10_D.txt"
cat "$data/10_D.txt" >/dev/null # warm cache

start_ns=() bare_ns=() wine_open=() linux_open=()
"${wine[@]}" "$gui_exe" startup >/dev/null 2>&1 # warm programs
"${wine[@]}" "$bare_exe" >/dev/null 2>&1
startup() { start_ns+=("$(elapsed_ns "${wine[@]}" "$gui_exe" startup)"); }
bare() { bare_ns+=("$(elapsed_ns "${wine[@]}" "$bare_exe")"); }
wine_side() { wine_open+=("$(cd "$data" && "${wine[@]}" "$gui_exe" open . 2>/dev/null | head -1 | tr -d '\r')"); }
linux_side() { linux_open+=("$(QT_QPA_PLATFORM=offscreen "$linux_gui" open "$data" 2>/dev/null | head -1)"); }
for ((round = 0; round < runs; round++)); do
    in_turn "$round" startup bare
    in_turn "$round" wine_side linux_side
done

start=$(printf '%s\n' "${start_ns[@]}" | median)
floor=$(printf '%s\n' "${bare_ns[@]}" | median)
echo "wine-startup-vs-bare-qt: window $(ms "$start") ms, bare Qt $(ms "$floor") ms, both under Wine" >&2
figure wine-startup-vs-bare-qt "$start" "$floor" 1.2

wine_median=$(printf '%s\n' "${wine_open[@]}" | median)
linux_median=$(printf '%s\n' "${linux_open[@]}" | median)
echo "wine-open-vs-linux: open of 31 x 8 MiB $(ms "$wine_median") ms under Wine, $(ms "$linux_median") ms on Linux" >&2
figure wine-open-vs-linux "$wine_median" "$linux_median" -

zip=$repo/dist/fajlkezeles-windows-x64.zip
if [[ -e $zip ]]; then
    echo "windows-zip-size: $(($(stat -c %s "$zip") / 1024)) KiB (information)"
fi
