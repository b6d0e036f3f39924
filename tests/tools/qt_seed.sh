#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Which seed the Windows Qt build takes: only one named by its exact key,
# with the listed checksum and nothing outside its folder. Small stand-in
# seeds; no Qt is built.
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failures=0 passes=0
check() { # NAME EXPECTED(used|refused) ACTUAL
    if [[ $2 == "$3" ]]; then
        passes=$((passes + 1))
        echo "ok: $1"
    else
        failures=$((failures + 1))
        echo "FAILED: $1: expected the seed $2, it was $3"
    fi
}

# Makes a seed of FOLDER under the file name NAME in a fresh folder of
# seeds; EXTRA, when given, is packed beside FOLDER. Prints the folder.
make_seed() { # SEEDS NAME FOLDER [EXTRA]
    local seeds=$1 name=$2 folder=$3 extra=${4:-} content=$work/content-$RANDOM
    mkdir -p "$seeds" "$content/$folder/lib"
    echo qt >"$content/$folder/lib/libQt6Core.a"
    touch "$content/$folder/.complete"
    [[ -z $extra ]] || echo stray >"$content/$extra"
    tar -cJf "$seeds/$name.tar.xz" -C "$content" "$folder" ${extra:+"$extra"}
    (cd "$seeds" && sha256sum "$name.tar.xz" >SHA256SUMS)
}

# Runs the seed step for KEY over SEEDS into a fresh cache; prints used or
# refused, and refused also when it claimed success without a whole Qt.
outcome() { # SEEDS KEY
    local cache=$work/cache-$RANDOM
    mkdir -p "$cache"
    if "$repo/tools/qt-seed.sh" "$1" "$2" "$cache" 2>"$cache.log"; then
        [[ -e $cache/$2/.complete && -s $cache/$2/lib/libQt6Core.a ]] && echo used || echo refused
    else
        # A refusal leaves nothing that a later build could take for Qt.
        [[ ! -e $cache/$2 && -z $(ls -A "$cache") ]] && echo refused || echo "refused, but left files"
    fi
}

key=qt-6.4.2-mingw-w64-x86_64-posix-12-0123456789

make_seed "$work/exact" "$key" "$key"
check "a seed named by the key, listed checksum" used "$(outcome "$work/exact" "$key")"

make_seed "$work/other" "${key%?}8" "${key%?}8"
check "a seed of another key" refused "$(outcome "$work/other" "$key")"

make_seed "$work/renamed" "$key" "${key%?}8"
check "a seed named by the key holding another key's folder" refused "$(outcome "$work/renamed" "$key")"

make_seed "$work/damaged" "$key" "$key"
echo >>"$work/damaged/$key.tar.xz"
check "a seed whose checksum is not the listed one" refused "$(outcome "$work/damaged" "$key")"

make_seed "$work/unlisted" "$key" "$key"
: >"$work/unlisted/SHA256SUMS"
check "a seed that SHA256SUMS does not list" refused "$(outcome "$work/unlisted" "$key")"

make_seed "$work/stray" "$key" "$key" stray-file
check "a seed with a file beside its folder" refused "$(outcome "$work/stray" "$key")"

# The build script computes the key and takes the seed under it, printing
# the prefix without building anything.
if real_key=$("$repo/tools/build-qt-windows.sh" --print-key 2>/dev/null); then
    make_seed "$work/real" "$real_key" "$real_key"
    prefix=$(FAJL_QT_CACHE=$work/real-cache FAJL_QT_SEEDS=$work/real \
        timeout 300 "$repo/tools/build-qt-windows.sh" 2>"$work/real.log" | tail -1)
    [[ $prefix == "$work/real-cache/$real_key" && -e $prefix/.complete ]] && got=used || got=refused
    check "the build script takes the seed of its own key ($real_key)" used "$got"
    grep -q 'building Qt' "$work/real.log" && check "the build script built nothing" "not built" built
else
    echo "SKIP: the build script's own key: no MinGW-w64 or Qt to compute it from here"
fi

echo "$passes passed, $failures failed"
((failures == 0))
