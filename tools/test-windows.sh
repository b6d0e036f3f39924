#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Cross-builds the core and its tests for Windows with MinGW-w64 and runs
# each test suite under Wine as one process (a Wine start costs seconds,
# one per test would cost minutes). The qt64 leg builds the whole program
# and its Qt tests against Qt cross-built from Debian's source (built
# first when the cache lacks it) and runs them and the end-to-end test
# under Wine.
# Usage: test-windows.sh [--build-only] [win64] [win32] [qt64]     (all
# three when none is named; --build-only builds them and runs nothing, so
# that make test can build while the Linux suite runs)
# Builds in $BUILD-win64, $BUILD-win32 and $BUILD-winqt (BUILD defaults to
# build); JOBS sets the build's parallelism (default 2).
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$(pwd)

# The whole program: its build needs no Wine, its tests do. Returns 77
# when Wine cannot run here at all.
run_qt_leg() {
    local started=$SECONDS built reason
    echo "test-windows: qt64: building the program and its tests in ${BUILD:-build}-winqt"
    tools/build-windows.sh || return 1
    built=$SECONDS
    ((build_only == 0)) || return 0
    if ! reason=$(wine_runs); then
        echo "test-windows: qt64 SKIPPED: $reason"
        return 77
    fi
    echo "test-windows: qt64: running the program's tests under Wine"
    local build_dir
    build_dir=$(realpath "${BUILD:-build}-winqt")
    # The suites run two at a time in one Wine prefix: it is made first.
    tools/wine-run.sh win64 "$build_dir/wineprefix" cmd.exe /c exit || return 1
    if (cd "$build_dir" && ctest --output-on-failure -j "${JOBS:-2}"); then
        echo "test-windows: qt64: passed (build $((built - started)) s, Wine $((SECONDS - built)) s)"
        return 0
    fi
    echo "test-windows: qt64: FAILED (build $((built - started)) s, Wine $((SECONDS - built)) s)"
    return 1
}

# Prints why Wine's 64-bit loader cannot run a program here, and fails;
# succeeds silently where it can.
wine_runs() {
    local loader=/usr/lib/wine/wine64
    if [[ ! -x $loader ]]; then
        echo "Wine's 64-bit loader $loader is not installed"
        return 1
    fi
    if ! "$loader" --version >/dev/null 2>&1; then
        echo "Wine's 64-bit loader $loader does not start on this machine"
        return 1
    fi
}

build_only=0
[[ ${1:-} == --build-only ]] && { build_only=1; shift; }
legs=("$@")
((${#legs[@]})) || legs=(win64 win32 qt64)
failed=()
skipped=()
passed=0

for leg in "${legs[@]}"; do
    case $leg in
        win64) toolchain=cmake/mingw-w64-x86_64.cmake ;;
        win32) toolchain=cmake/mingw-w64-i686.cmake ;;
        qt64) ;;
        *) echo "test-windows: no leg '$leg' (win64, win32 or qt64)" >&2; exit 2 ;;
    esac
    if [[ $leg == qt64 ]]; then
        if run_qt_leg; then
            passed=$((passed + 1))
        elif (($? == 77)); then
            skipped+=("$leg")
        else
            failed+=("$leg")
        fi
        continue
    fi
    build=${BUILD:-build}-$leg
    # Some machines of ours execute no 32-bit program at all: the leg is
    # skipped there with the reason, never counted as passed.
    if [[ $leg == win32 ]] && ! reason=$(tools/wine32-probe.sh); then
        echo "test-windows: $leg SKIPPED: $reason"
        skipped+=("$leg")
        continue
    fi

    started=$SECONDS
    echo "test-windows: $leg: building in $build"
    # The toolchain is fixed at the first configure; CMake keeps it.
    toolchain_option=()
    [[ -e $build/CMakeCache.txt ]] || toolchain_option=(-DCMAKE_TOOLCHAIN_FILE="$repo/$toolchain")
    cmake -S . -B "$build" --log-level=WARNING "${toolchain_option[@]}" \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFAJL_BUILD_GUI=OFF -DFAJL_BUILD_BENCH=OFF
    # Not a sub-make of ours: no "Entering directory" for every step.
    env -u MAKELEVEL cmake --build "$build" -j "${JOBS:-2}" --target fajl_core_tests
    built=$SECONDS
    if ((build_only)); then
        echo "test-windows: $leg: built in $((built - started)) s"
        continue
    fi

    echo "test-windows: $leg: running the core tests under Wine"
    build_dir=$(realpath "$build")
    if (cd "$build_dir/tests/core" &&
        "$repo/tools/wine-run.sh" "$leg" "$build_dir/wineprefix" ./fajl_core_tests.exe --gtest_brief=1); then
        result=passed
        passed=$((passed + 1))
    else
        result=FAILED
        failed+=("$leg")
    fi
    echo "test-windows: $leg: $result (build $((built - started)) s, Wine $((SECONDS - built)) s)"
done

((build_only == 0)) || exit 0
# One line for the whole Windows leg: suites passed, failed and skipped.
echo "test-windows: $passed passed, ${#failed[@]} failed, ${#skipped[@]} skipped"
if ((${#failed[@]})); then
    echo "test-windows: failed: ${failed[*]}" >&2
    exit 1
fi
