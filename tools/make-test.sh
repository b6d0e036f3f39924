#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# make test: the Linux suite, the Windows legs and the Debian 13 leg, one
# after the other, while the Debian 13 chroot is made in the background
# (mostly downloading; the leg waits for it on the chroot's lock). The
# background job ends with this script however it ends, a failed leg or
# Ctrl-C included, and the last lines repeat what skipped.
# Environment: BUILD (default build), MAKE (default make).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD:-build}
make=${MAKE:-make}
legs=(check test-windows test-debian13)

# make -n runs this script all the same, since its line names $(MAKE):
# then it only says what it would run, and starts nothing. Make's
# one-letter flags are the first word of MAKEFLAGS.
flags=${MAKEFLAGS:-}
flags=${flags%% *}
if [[ $flags != -* && $flags == *n* ]]; then
    echo "setsid tools/test-debian13.sh --prepare >$build/debian13-prepare.log 2>&1 &"
    for leg in "${legs[@]}"; do
        "$make" --no-print-directory "$leg"
    done
    exit 0
fi

mkdir -p "$build"
log=$build/make-test.log
: >"$log"
prepare=
leg=

finish() {
    local status=$?
    if [[ -n $prepare ]] && kill -0 "$prepare" 2>/dev/null; then
        echo "make test: stopping the Debian 13 chroot's preparation"
        # Its own process group: debootstrap and what it started go too.
        kill -TERM -- "-$prepare" 2>/dev/null || true
        wait "$prepare" 2>/dev/null || true
    fi
    # A leg that skipped says so in one line starting SKIP or ending in a
    # reason after SKIPPED; ctest names the tests it skipped.
    grep -E '^(SKIP: |test-windows: .* SKIPPED: )|\(Skipped\)$' "$log" | sed 's/^/make test: skipped: /' || true
    if ((status == 0)); then
        echo "make test: passed"
    else
        echo "make test: failed${leg:+ in $leg}"
    fi
}
trap finish EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# setsid makes it a process group of its own, which the finish above ends.
setsid tools/test-debian13.sh --prepare >"$build/debian13-prepare.log" 2>&1 &
prepare=$!

for leg in "${legs[@]}"; do
    "$make" --no-print-directory "$leg" 2>&1 | tee -a "$log"
done
leg=
