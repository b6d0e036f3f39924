#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the whole program and its tests for 64-bit Windows against the
# cross-built Qt of tools/build-qt-windows.sh (which builds that Qt first
# when the cache lacks it); with --zip it then packs
# dist/fajlkezeles-windows-x64.zip and dist/fajlkezeles-windows-x64.msi.
# Usage: build-windows.sh [--zip]
# Builds in $BUILD-winqt (BUILD defaults to build); JOBS as for make.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$(pwd)

zip=0
[[ ${1:-} == --zip ]] && zip=1

build=${BUILD:-build}-winqt
qt=$(tools/build-qt-windows.sh | tail -1)
[[ -e $qt/.complete ]] || { echo "build-windows: no Qt for Windows at '$qt'" >&2; exit 1; }

# Qt's own toolchain file finds its packages inside the cross sysroot and
# loads ours for the compiler and the Wine runner.
# A build made against another Qt (other options, another compiler) starts
# afresh: CMake keeps the toolchain of its first configure.
toolchain=$qt/lib/cmake/Qt6/qt.toolchain.cmake
if [[ -e $build/CMakeCache.txt ]] &&
    ! grep -qxF "CMAKE_TOOLCHAIN_FILE:FILEPATH=$toolchain" "$build/CMakeCache.txt"; then
    rm -rf "$build"
fi
options=()
[[ -e $build/CMakeCache.txt ]] || options=(
    -DCMAKE_TOOLCHAIN_FILE="$toolchain"
    -DQT_CHAINLOAD_TOOLCHAIN_FILE="$repo/cmake/mingw-w64-x86_64.cmake"
)
cmake -S . -B "$build" --log-level=WARNING "${options[@]}" -DCMAKE_BUILD_TYPE=Release \
    -DFAJL_BUILD_GUI=ON -DFAJL_BUILD_BENCH=ON -DBUILD_TESTING=ON \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
env -u MAKELEVEL cmake --build "$build" -j "${JOBS:-2}"

((zip)) || exit 0

dist=$repo/dist
stage=$build/zip/fajlkezeles
mkdir -p "$dist"
tools/windows/stage.sh "$build" "$stage"

rm -f "$dist/fajlkezeles-windows-x64.zip"
(cd "$build/zip" && zip -q -r -X "$dist/fajlkezeles-windows-x64.zip" fajlkezeles)
echo "build-windows: $(du -k "$dist/fajlkezeles-windows-x64.zip" | cut -f1) KiB in dist/fajlkezeles-windows-x64.zip"

# The same files as an installer.
version=$(sed -n 's/^project(Fajlkezeles VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
tools/windows/make-msi.sh "$stage" "$version" "$dist/fajlkezeles-windows-x64.msi"
echo "build-windows: $(du -k "$dist/fajlkezeles-windows-x64.msi" | cut -f1) KiB in dist/fajlkezeles-windows-x64.msi"
