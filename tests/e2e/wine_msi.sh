#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The installer as a Windows user meets it, with Wine's own msiexec in a
# fresh Wine prefix: a silent install puts the files under Program Files,
# a Start-menu shortcut (its target, working folder, icon and description
# read through the shell) and the entry under "Apps"; the program started
# through that shortcut saves both lists in the user's Documents; the
# uninstall leaves nothing of ours, files or registry. Then an older
# version's install is replaced by this one's (the upgrade code), and so
# is a second build of this version, each removed with it.
# Usage: wine_msi.sh MSI_DIR VERSION DATA_DIR OUTPUT_DIR SHORTCUT_INFO.exe
# (MSI_DIR as tests/package/windows.sh build leaves it)
set -uo pipefail
msis=$(realpath "$1") version=$2 data=$3 out=$(realpath -m "$4") shortcut_info=$5
source "$(dirname "$0")/x11.sh"
source "$(dirname "$0")/wine.sh"

stage=$msis/stage/fajlkezeles
[[ -f $msis/new.msi && -f $msis/old.msi ]] || fail "no installers in $msis (package.windows_build)"

# Wine links the user's Documents to $HOME: a home of the test's own keeps
# the saves, and menu entries Wine would make, out of the real one.
export HOME=$out/msi-home
unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_DOCUMENTS_DIR
rm -rf "$HOME" "$out/msi-prefix" && mkdir -p "$HOME"
start_xvfb
start_wine "$out/msi-prefix"
export WINEDLLOVERRIDES="$WINEDLLOVERRIDES;winemenubuilder.exe=d"
drive_c=$WINEPREFIX/drive_c
installed=$drive_c/Program\ Files/Fajlkezeles
work=$(mktemp -d)

windows_path() { printf 'Z:%s' "${1//\//\\}"; }

# Runs msiexec with $@ and expects success.
msiexec() {
    "${wine[@]}" msiexec "$@" /qn || fail "msiexec $* ended with status $?"
}

# What the prefix holds: every file and folder of drive C, and every
# registry key, sorted alike.
snapshot() {
    wineserver -w
    {
        (cd "$drive_c" && find . -mindepth 1 | sed 's/^/file /')
        cat "$WINEPREFIX"/*.reg | sed -n 's/^\(\[.*\]\) [0-9]*$/key \1/p'
    } | LC_ALL=C sort
}

# The shortcut, wherever Wine's msiexec put the Start menu (see
# docs/windows.md), as a Windows path.
shortcut() {
    local lnk
    lnk=$(find "$drive_c/ProgramData" "$drive_c/users" -path '*/Start Menu/Programs/Fájlkezelés.lnk' | head -1)
    [[ -n $lnk ]] || return 1
    lnk=${lnk#"$drive_c"}
    printf 'C:%s' "${lnk//\//\\}"
}

# The values of our entries under the Uninstall key, "name=value" a line,
# each entry's sorted.
uninstall_entry() {
    local file=$work/uninstall.reg
    rm -f "$file"
    "${wine[@]}" reg export 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' \
        "$(windows_path "$file")" /y >/dev/null 2>&1 || return 0
    iconv -f UTF-16 -t UTF-8 "$file" | tr -d '\r' |
        awk '/^\[/ { if (ours) printf "%s", block; ours = 0; block = "" }
             /^"(DisplayName|DisplayVersion|Publisher)"=/ { block = block $0 "\n" }
             /^"DisplayName"="Fájlkezelés"$/ { ours = 1 } END { if (ours) printf "%s", block }' |
        sed -n 's/^"\(DisplayName\|DisplayVersion\|Publisher\)"="\(.*\)"$/\1=\2/p'
}

# Expects the staged files under Program Files, byte for byte.
expect_files() {
    diff <(cd "$stage" && find . -type f | LC_ALL=C sort) <(cd "$installed" && find . -type f | LC_ALL=C sort) ||
        fail "the installed files differ from the staged ones"
    cmp "$stage/fajlkezeles.exe" "$installed/fajlkezeles.exe" || fail "the installed program differs"
}

# Exactly one entry of ours, of version $1.
expect_entry() {
    local want
    want=$(printf 'DisplayName=Fájlkezelés\nDisplayVersion=%s\nPublisher=Fájlkezelés maintainers' "$1")
    [[ $(uninstall_entry | LC_ALL=C sort) == "$want" ]] || fail "the Uninstall entries read: $(uninstall_entry)"
}

# After an uninstall: no file or registry key that was not there before,
# but for the empty containers Windows Installer keeps for itself.
expect_clean() {
    local left
    left=$(LC_ALL=C comm -13 "$1" <(snapshot) |
        grep -v -e '^file ./windows/Installer$' \
            -e '^key \[Software\\\\Classes\\\\Installer\\\\\(Features\|Products\|UpgradeCodes\)\]$' \
            -e '^key \[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Installer\\\\\(UpgradeCodes\|UserData\\\\S-1-5-18\\\\\(Components\|Products\)\)\]$')
    [[ -z $left ]] || fail "left after the uninstall: $left"
    [[ -z $(uninstall_entry) ]] || fail "the Uninstall entry stayed"
}

before=$work/before
snapshot >"$before"

# A fresh install.
msiexec /i "$(windows_path "$msis/new.msi")"
expect_files
lnk=$(shortcut) || fail "no Start-menu shortcut named Fájlkezelés"
info=$("${wine[@]}" "$shortcut_info" "$lnk" | tr -d '\r') || fail "the shortcut could not be read"
grep -qxF 'target=C:\Program Files\Fajlkezeles\fajlkezeles.exe' <<<"$info" || fail "shortcut: $info"
folder=$(sed -n 's/^folder=//p' <<<"$info")
profile=$("${wine[@]}" cmd /c echo %USERPROFILE% | tr -d '\r')
[[ ${folder%\\} == "$profile\\Documents" ]] || fail "the shortcut's working folder $folder is not the user's Documents"
documents=$("${wine[@]}" winepath -u "$folder" 2>/dev/null)
icon=$(sed -n 's/^icon=\(.*\),0$/\1/p' <<<"$info")
[[ $icon == *.ico && -s $("${wine[@]}" winepath -u "$icon" 2>/dev/null) ]] || fail "shortcut icon: $info"
# The tooltip, which screen readers speak: how to start it on a folder,
# in words only.
description=$(sed -n 's/^description=//p' <<<"$info")
[[ $description == *Dokumentumok*10_D.txt* && $description =~ ^[[:alnum:][:space:]._,]+$ ]] ||
    fail "shortcut description: $description"
expect_entry "$version"

# Started as the Start menu starts it: the shell follows the shortcut
# (start returns at once: the program is found by its command line).
cp "$data/10_D.txt" "$documents/"
"${wine[@]}" start "$lnk" || fail "start could not follow the shortcut"
# Ours, of this Wine prefix: another test may run the same program.
find_program() {
    local pid
    for pid in $(pgrep -f -x 'C:\\Program Files\\Fajlkezeles\\fajlkezeles.exe'); do
        if tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qxF "WINEPREFIX=$WINEPREFIX"; then
            program_pid=$pid
            return 0
        fi
    done
    return 1
}
wait_until 300 find_program || fail "the program did not start from the shortcut"
main=$(wait_window "Fájlkezelés" 600) || exit 1
click_control "$main" open
for side in 1 2; do
    click_control "$main" "save$side"
    box=$(wait_window fajlkezeles) || exit 1
    key_in "$box" Return
    wait_gone fajlkezeles
    cmp "$data/10d_$side.txt" "$documents/10d_$side.txt" || fail "10d_$side.txt in Documents differs"
done
key_in "$main" Escape
await_end "$program_pid" || fail "Esc did not end the program"
program_pid=

msiexec /x "$(windows_path "$msis/new.msi")"
# The user's lists are the user's: the uninstall keeps them. They go
# before the comparison (Documents may be a folder of the prefix's own).
for file in 10_D.txt 10d_1.txt 10d_2.txt; do
    [[ -f $documents/$file ]] || fail "the uninstall took the user's $file from Documents"
    rm "$documents/$file"
done
expect_clean "$before"
echo "install, shortcut, Uninstall entry, saves in Documents and a clean uninstall: passed"

# The older version, then this one over it.
msiexec /i "$(windows_path "$msis/old.msi")"
[[ -f $installed/old-only.txt ]] || fail "the older version did not install"
msiexec /i "$(windows_path "$msis/new.msi")"
expect_files
expect_entry "$version"
msiexec /x "$(windows_path "$msis/new.msi")"
expect_clean "$before"
echo "an older version replaced and removed: passed"

# Two builds of this version in a row (another product code each): the
# second replaces the first, and its uninstall leaves nothing.
msiexec /i "$(windows_path "$msis/new.msi")"
msiexec /i "$(windows_path "$msis/new-again.msi")"
expect_files
expect_entry "$version"
msiexec /x "$(windows_path "$msis/new-again.msi")"
expect_clean "$before"
echo "PASS: install, shortcut, Uninstall entry, saves, uninstall, an upgrade and a rebuild under Wine's msiexec"
