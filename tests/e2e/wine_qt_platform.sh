#!/usr/bin/env bash
# Runs cases of a cross-built Qt test on the platform plugin and options
# that the program itself chooses on Windows, under Wine in Xvfb with a
# window manager: there the fonts are those that Windows draws with, which
# the offscreen runs do not have.
# Usage: wine_qt_platform.sh OUTPUT_DIR TEST.exe [FUNCTION...]
set -uo pipefail
out=$1 program=$(realpath "$2")
shift 2
source "$(dirname "$0")/x11.sh"
source "$(dirname "$0")/wine.sh"

start_xvfb
start_wine "$out/wineprefix"
log=$(mktemp --suffix=.txt)
trap 'rm -f "$log"; wine_cleanup' EXIT
# A program without a console logs to the debugger channel: into a file.
QT_QPA_PLATFORMTHEME= timeout 300 "${wine[@]}" "$program" "$@" -o "Z:${log//\//\\},txt"
status=$?
cat "$log"
exit "$status"
