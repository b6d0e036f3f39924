#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The Windows installer: `build` stages the built program and makes its
# MSI twice, and an older version's MSI (with one file the newer one
# lacks) for the upgrade; `msi` checks the tables with msitools' msiinfo.
# Closes with one PASS, FAIL or SKIP line.
# Usage: windows.sh build BUILD_DIR OUT_DIR VERSION | windows.sh msi OUT_DIR VERSION
set -uo pipefail
check=$1
tools=$(realpath "$(dirname "$0")/../../tools/windows")

pass() { echo "PASS: package.windows_$check: $*"; exit 0; }
fail() { echo "FAIL: package.windows_$check: $*" >&2; exit 1; }
need() {
    command -v "$1" >/dev/null || { echo "SKIP: $1 is not installed (tools/install-deps.sh qt-windows)"; exit 77; }
}

# The version before VERSION, for the upgrade: one major version down.
older_version() {
    local major=${1%%.*}
    ((major > 0)) || fail "no version before $1"
    echo "$((major - 1)).0"
}

case $check in
build)
    need wixl
    need wrestool
    build=$2 out=$3 version=$4
    "$tools/stage.sh" "$build" "$out/stage/fajlkezeles" || fail "staging failed"
    for msi in new new-again; do
        "$tools/make-msi.sh" "$out/stage/fajlkezeles" "$version" "$out/$msi.msi" || fail "wixl failed"
    done
    rm -rf "$out/old-stage" && cp -r "$out/stage" "$out/old-stage"
    echo "only in the older version" >"$out/old-stage/fajlkezeles/old-only.txt"
    "$tools/make-msi.sh" "$out/old-stage/fajlkezeles" "$(older_version "$version")" "$out/old.msi" ||
        fail "wixl failed on the older version"
    pass "$(du -k "$out/new.msi" | cut -f1) KiB, $(find "$out/stage" -type f | wc -l) files"
    ;;
msi)
    need msiinfo
    out=$2 version=$3
    msi=$out/new.msi
    [[ -f $msi ]] || fail "no $msi"
    table() { msiinfo export "$1" "$2" | tr -d '\r' | tail -n +4; }
    property() { table "$1" Property | awk -F'\t' -v name="$2" '$1 == name { print $2 }'; }

    tables=$(msiinfo tables "$msi" | tr -d '\r')
    for wanted in Component Directory Feature FeatureComponents File Icon Media Property Shortcut Upgrade; do
        grep -qx "$wanted" <<<"$tables" || fail "no $wanted table"
    done

    guids=$(table "$msi" Component | cut -f2)
    [[ -z $(sort <<<"$guids" | uniq -d) ]] || fail "component GUIDs repeat: $(sort <<<"$guids" | uniq -d)"
    grep -qvx '{[0-9A-F-]\{36\}}' <<<"$guids" && fail "a component lacks a GUID"
    # The same files in the same version: the same components.
    diff <(table "$msi" Component) <(table "$out/new-again.msi" Component) ||
        fail "two builds of $version differ in their components"

    files=$(find "$out/stage" -type f | wc -l)
    [[ $(table "$msi" File | wc -l) == "$files" ]] || fail "File table has not the $files staged files"

    [[ $(table "$msi" Shortcut | cut -f1-5,9,12) == $'StartMenu\tProgramMenuFolder\tFájlkezelés\tProgram\tComplete\tfajlkezeles.ico\tPersonalFolder' ]] ||
        fail "shortcut row: $(table "$msi" Shortcut)"
    [[ $(table "$msi" Directory | awk -F'\t' '$1 == "INSTALLDIR"') == $'INSTALLDIR\tProgramFiles64Folder\tFajlkezeles' ]] ||
        fail "not under Program Files\\Fajlkezeles"

    [[ $(property "$msi" ALLUSERS) == 1 ]] || fail "not per-machine (ALLUSERS)"
    [[ $(property "$msi" ProductVersion) == "$version" ]] || fail "ProductVersion $(property "$msi" ProductVersion)"
    [[ $(property "$msi" Manufacturer) == "Fájlkezelés maintainers" ]] || fail "Manufacturer $(property "$msi" Manufacturer)"
    [[ $(property "$msi" ProductName) == "Fájlkezelés" ]] || fail "ProductName $(property "$msi" ProductName)"
    # An older version is found and removed by the newer one's upgrade code.
    [[ $(property "$msi" UpgradeCode) == "$(property "$out/old.msi" UpgradeCode)" ]] ||
        fail "the older version has another upgrade code"
    [[ $(property "$msi" ProductCode) != "$(property "$out/old.msi" ProductCode)" ]] ||
        fail "the older version has the same product code"
    table "$msi" InstallExecuteSequence | grep -q '^RemoveExistingProducts' || fail "no RemoveExistingProducts"
    # Another build of this version is replaced too, a newer version is not:
    # the rows that remove end past this version's builds, where the row
    # that only detects a newer one begins (Attributes 256: inclusive).
    ceiling=$(table "$msi" Upgrade | awk -F'\t' '$7 == "WIX_UPGRADE_DETECTED" && $5 == 256 { print $3 }')
    [[ $(table "$msi" Upgrade | awk -F'\t' '$7 == "WIX_DOWNGRADE_DETECTED" { print $2 "," $5 }') == "$ceiling,258" ]] ||
        fail "Upgrade rows: $(table "$msi" Upgrade)"
    [[ -n $ceiling && $ceiling != "$version" && $(printf '%s\n' "$version" "$ceiling" | sort -V | tail -1) == "$ceiling" ]] ||
        fail "the upgrade stops at '$ceiling', below another build of $version"
    pass "tables, $files files, $(wc -l <<<"$guids") components with stable GUIDs, shortcut, upgrade code"
    ;;
*)
    fail "no check '$check'"
    ;;
esac
