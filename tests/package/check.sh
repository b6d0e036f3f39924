#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the Debian package or runs one validator on it, and closes with one
# PASS, FAIL or SKIP line.
# Usage: check.sh build DEB CPACK CONFIG | check.sh appstream|desktop|lintian DEB
set -uo pipefail
check=$1 deb=$2

pass() { echo "PASS: package.$check: $*"; exit 0; }
fail() { echo "FAIL: package.$check: $*" >&2; exit 1; }
need() {
    command -v "$1" >/dev/null || { echo "SKIP: $1 is not installed (tools/install-deps.sh package)"; exit 77; }
}

# The files as installed, for the validators that read a tree.
unpack() {
    [[ -f $deb ]] || fail "no package $deb"
    tree=$(mktemp -d)
    trap 'rm -rf "$tree"' EXIT
    dpkg-deb -x "$deb" "$tree" || fail "dpkg-deb could not unpack $deb"
}

case $check in
build)
    need dpkg-shlibdeps
    rm -f "$deb"
    "$3" --config "$4" || fail "cpack failed"
    [[ -f $deb ]] || fail "cpack made no $deb"
    pass "$(basename "$deb"), depends on: $(dpkg-deb -f "$deb" Depends)"
    ;;
appstream)
    need appstreamcli
    unpack
    appstreamcli validate-tree --no-net --explain "$tree" || fail "appstreamcli validate-tree"
    pass "AppStream metadata and desktop entry valid"
    ;;
desktop)
    need desktop-file-validate
    unpack
    entries=("$tree"/usr/share/applications/*.desktop)
    [[ -f ${entries[0]} ]] || fail "no desktop entry in the package"
    out=$(desktop-file-validate "${entries[@]}" 2>&1)
    status=$?
    [[ -n $out ]] && echo "$out"
    [[ $status == 0 && -z $out ]] || fail "desktop-file-validate"
    pass "${entries[*]##*/} valid"
    ;;
lintian)
    need lintian
    [[ -f $deb ]] || fail "no package $deb"
    # Infos shown too, so that the log says what is left.
    # It fails on errors only, or when it can't run at all.
    out=$(lintian --display-info --fail-on error "$deb" 2>&1)
    status=$?
    echo "$out"
    [[ $status == 0 ]] || fail "lintian reports errors or did not run"
    pass "no errors; $(grep -c '^W: ' <<<"$out") warnings, $(grep -c '^I: ' <<<"$out") infos"
    ;;
*)
    fail "no check '$check'"
    ;;
esac
