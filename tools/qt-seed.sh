#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Unpacks a prebuilt Windows Qt from a folder of seeds into the cache, in
# place of building it. A seed is KEY.tar.xz holding the one folder KEY,
# listed with its SHA-256 in the folder's SHA256SUMS. Anything else is no
# seed for this key: a seed of another name would be a Qt built with other
# options, one with another checksum a damaged or foreign file.
# Usage: qt-seed.sh SEEDS KEY CACHE
# Succeeds with CACHE/KEY complete; fails, saying why in one line, with
# nothing changed in CACHE/KEY.
set -euo pipefail

seeds=$1 key=$2 cache=$3
seed=$seeds/$key.tar.xz

say() { echo "qt-seed: $*" >&2; }

[[ -f $seed ]] || { say "no seed named $key.tar.xz in $seeds"; exit 1; }
[[ -f $seeds/SHA256SUMS ]] || { say "$seeds has no SHA256SUMS"; exit 1; }
want=$(awk -v name="$key.tar.xz" '$2 == name || $2 == "*" name { print $1; exit }' "$seeds/SHA256SUMS")
[[ -n $want ]] || { say "SHA256SUMS lists no $key.tar.xz"; exit 1; }
have=$(sha256sum <"$seed" | cut -d' ' -f1)
[[ $have == "$want" ]] || { say "$seed has checksum $have, not the listed $want"; exit 1; }

# Every member must lie inside KEY/: a seed never writes beside it.
if tar -tJf "$seed" | grep -qv "^$key/"; then
    say "$seed holds files outside $key/"
    exit 1
fi

# Unpacked beside the final place and renamed in, so that an interrupted
# unpack never looks like a complete Qt.
staging=$cache/seed-$key
rm -rf "$staging"
mkdir -p "$staging"
trap 'rm -rf "$staging"' EXIT
tar -xJf "$seed" -C "$staging" --no-same-owner
[[ -e $staging/$key/.complete ]] || { say "$seed holds no complete Qt"; exit 1; }
rm -rf "${cache:?}/$key"
mv "$staging/$key" "$cache/$key"
say "unpacked $seed into $cache/$key"
