# SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# shellcheck shell=bash
# Wine for the end-to-end scripts: its 64-bit loader, a Wine prefix of our
# own, and a window manager on the Xvfb display that x11.sh started.
# Source it after x11.sh.

if ! command -v openbox >/dev/null; then
    echo "SKIP: openbox is not installed (tools/install-deps.sh qt-windows)"
    exit 77
fi

# What it shares with a script, besides x11.sh's:
wine=()  # the command that starts a Windows program (start_wine)
wm_pid=  # the window manager

wine_cleanup() {
    local status=$?
    [[ -n ${WINEPREFIX:-} ]] && wineserver -k 2>/dev/null
    [[ -n ${wm_pid:-} ]] && stop "$wm_pid"
    e2e_cleanup "$status"
}
trap wine_cleanup EXIT

# A Windows machine has none of the faces that stand in for its fonts; the
# program carries them. Wine finds the host's fonts through the folders of
# fontconfig, which it scans itself (past any rejectfont rule), so it gets a
# folder of the host's fonts without the carried families.
# Usage: hide_carried_fonts FOLDER
hide_carried_fonts() {
    local fonts=$1/files n=0
    rm -rf "$1" && mkdir -p "$fonts"
    fc-list --format '%{family[0]}\t%{file}\n' |
        awk -F'\t' '$1 != "URW Gothic" && $1 != "Liberation Sans" { print $2 }' |
        while read -r file; do
            ln -s "$file" "$fonts/$((++n))-${file##*/}"
        done
    printf '<fontconfig><dir>%s</dir><cachedir>%s</cachedir></fontconfig>\n' \
        "$fonts" "$1/fontconfig-cache" >"$1/fonts.conf"
    export FONTCONFIG_FILE=$1/fonts.conf
}

# Usage: start_wine PREFIX
start_wine() {
    local loader
    # Debian's wine script picks the 32-bit loader first; some machines
    # cannot run 32-bit programs at all.
    for loader in /usr/lib/wine/wine64 "$(command -v wine64)"; do
        [[ -x $loader ]] && break
    done
    [[ -x $loader ]] || {
        echo "SKIP: Wine's 64-bit loader is not installed"
        exit 77
    }
    export WINEPREFIX
    WINEPREFIX=$(realpath -m "$1")
    export WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    openbox >/dev/null 2>&1 &
    wm_pid=$!
    hide_carried_fonts "$WINEPREFIX.fonts"
    if [[ ! -e $WINEPREFIX/system.reg ]]; then
        if ! { timeout 300 "$loader" wineboot --init >/dev/null 2>&1 && wineserver -w; }; then
            echo "SKIP: Wine cannot start here ($loader wineboot failed)"
            exit 77
        fi
    fi
    wine=("$loader")
    # A Windows program chooses its own platform plugin and options.
    unset QT_QPA_PLATFORM
}

# The text of a message box as Windows copies it with Ctrl+C: title, text
# and buttons between dashed lines. $2 is the program that prints the
# Windows clipboard (ClipboardText.cpp).
box_text() {
    local text=
    key_in "$1" ctrl+c
    for _ in $(seq 10); do
        text=$("${wine[@]}" "$2" 2>/dev/null | tr -d '\r') && break
        sleep 0.2
    done
    printf '%s\n' "$text"
}
