#!/usr/bin/env bash
# Cross-builds the core and its tests for Windows with MinGW-w64 and runs
# each test suite under Wine as one process (a Wine start costs seconds,
# one per test would cost minutes).
# Usage: test-windows.sh [win64] [win32]     (both when none is named)
# Builds in $BUILD-win64 and $BUILD-win32 (BUILD defaults to build); JOBS
# sets the build's parallelism (default 2).
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$(pwd)

legs=("$@")
((${#legs[@]})) || legs=(win64 win32)
failed=()
skipped=()
passed=0

for leg in "${legs[@]}"; do
    case $leg in
        win64) toolchain=cmake/mingw-w64-x86_64.cmake ;;
        win32) toolchain=cmake/mingw-w64-i686.cmake ;;
        *) echo "test-windows: no leg '$leg' (win64 or win32)" >&2; exit 2 ;;
    esac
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

# One line for the whole Windows leg: suites passed, failed and skipped.
echo "test-windows: $passed passed, ${#failed[@]} failed, ${#skipped[@]} skipped"
if ((${#failed[@]})); then
    echo "test-windows: failed: ${failed[*]}" >&2
    exit 1
fi
