#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the Windows installer from a folder that stage.sh laid out, with
# msitools' wixl: packaging/windows/fajlkezeles.wxs and the staged files
# (msi-files.py), each a component whose GUID stays the same for every
# build. The shortcut's icon is the one inside the exe.
# Usage: make-msi.sh STAGE_DIR VERSION OUTPUT.msi
set -euo pipefail
stage=$(realpath "$1")
version=$2
output=$(realpath -m "$3")
repo=$(realpath "$(dirname "$0")/../..")

# Where VERSION's builds end, and with them what the installer replaces
# (Windows Installer compares major.minor.build): X.Y stands for all its
# builds, up to the last, X.Y.65535; X.Y.Z for itself alone.
upgrade_ceiling() {
    local major minor build
    IFS=. read -r major minor build _ <<<"$1"
    if [[ -z $build ]]; then
        echo "$major.${minor:-0}.65535"
    else
        echo "$major.$minor.$((build + 1))"
    fi
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

wrestool --extract --type=group_icon --output="$work/fajlkezeles.ico" "$stage/fajlkezeles.exe"
[[ -s $work/fajlkezeles.ico ]] || { echo "make-msi: no icon in $stage/fajlkezeles.exe" >&2; exit 1; }

python3 "$repo/tools/windows/msi-files.py" "$stage" >"$work/files.wxs"

# wixl takes the files' paths relative to where it runs only.
ln -s "$stage" "$work/staged"
mkdir -p "$(dirname "$output")"
(cd "$work" && wixl --arch x64 --output "$output" -D Version="$version" \
    -D UpgradeCeiling="$(upgrade_ceiling "$version")" -D StageDir=staged \
    -D Icon=fajlkezeles.ico "$repo/packaging/windows/fajlkezeles.wxs" files.wxs 2>log) ||
    { cat "$work/log" >&2; exit 1; }
