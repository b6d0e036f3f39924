#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# make test: the Linux suite, the Windows legs and the Debian 13 leg, one
# after the other. Meanwhile the Debian 13 chroot is made (mostly
# downloading; the leg waits for it on the chroot's lock), and the Windows
# trees are built while the Linux suite runs. The background jobs end
# with this script however it ends, a failed leg or Ctrl-C included, and
# the last lines repeat what skipped.
# Environment: BUILD (default build), MAKE (default make).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD:-build}
make=${MAKE:-make}

# make -n runs this script all the same, since its line names $(MAKE):
# then it only says what it would run, and starts nothing. Make's
# one-letter flags are the first word of MAKEFLAGS.
flags=${MAKEFLAGS:-}
flags=${flags%% *}
if [[ $flags != -* && $flags == *n* ]]; then
    echo "tools/test-debian13.sh --prepare >$build/debian13-prepare.log 2>&1 &"
    "$make" --no-print-directory build
    echo "nice -n 19 tools/test-windows.sh --build-only >$build/windows-build.log 2>&1 &"
    for leg in check test-windows test-debian13; do
        "$make" --no-print-directory "$leg"
    done
    exit 0
fi

mkdir -p "$build"
log=$build/make-test.log
: >"$log"
prepare=
windows_build=
leg=

# Ends a background job started below, in its own process group, with
# what it started (debootstrap, the compilers).
stop_job() { # PID WHAT
    [[ -n $1 ]] && kill -0 "$1" 2>/dev/null || return 0
    echo "make test: stopping $2"
    kill -TERM -- "-$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
}

finish() {
    local status=$?
    stop_job "$prepare" "the Debian 13 chroot's preparation"
    stop_job "$windows_build" "the Windows builds"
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

# Each background job gets a process group of its own (job control),
# which finish ends; not a session of its own, so that the kernel's
# autogroups leave it in this one and nice holds against the suite.
set -m
tools/test-debian13.sh --prepare >"$build/debian13-prepare.log" 2>&1 &
prepare=$!
set +m

run_leg() {
    leg=$1
    "$make" --no-print-directory "$leg" 2>&1 | tee -a "$log"
}

# The Linux suite mostly waits on windows and Wine, the Windows builds
# mostly compute: once the Linux tree is built, the Windows trees build
# meanwhile, niced, and the Windows leg then only runs their tests.
run_leg build
set -m
nice -n 19 tools/test-windows.sh --build-only >"$build/windows-build.log" 2>&1 &
windows_build=$!
set +m
run_leg check
leg="the Windows builds (log: $build/windows-build.log)"
wait "$windows_build" || echo "make test: the Windows builds failed; the Windows leg builds again and says why"
windows_build=
for leg in test-windows test-debian13; do
    run_leg "$leg"
done
leg=
