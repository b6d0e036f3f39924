#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the whole program and its tests for 64-bit Windows against the
# cross-built Qt of tools/build-qt-windows.sh (which builds that Qt first
# when the cache lacks it); with --zip it then packs
# dist/fajlkezeles-windows-x64.zip.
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

# What a Windows machine with nothing installed needs: the program (Qt,
# its plugins, the C++ runtime and the stand-in fonts are linked in), the
# licences of everything in it, the program's source, and what relinks it
# against another Qt.
dist=$repo/dist
stage=$build/zip/fajlkezeles
rm -rf "$build/zip"
mkdir -p "$stage/licenses" "$stage/relink/lib" "$stage/source" "$dist"
x86_64-w64-mingw32-strip -o "$stage/fajlkezeles.exe" "$build/ui/fajlkezeles.exe"
cp samples/10_D.txt "$stage/"
unix2dos_copy() { sed 's/$/\r/' "$1" >"$2"; }
unix2dos_copy tools/windows/README.txt "$stage/README.txt"

cp -r "$qt/share/licenses" "$stage/licenses/qt"
unix2dos_copy packaging/copyright "$stage/licenses/fajlkezeles.txt"
unix2dos_copy LICENSE "$stage/licenses/fajlkezeles-GPL-3.0.txt"
unix2dos_copy /usr/share/doc/fonts-liberation/copyright "$stage/licenses/fonts-liberation.txt"
unix2dos_copy /usr/share/doc/fonts-urw-base35/copyright "$stage/licenses/fonts-urw-base35.txt"
unix2dos_copy tools/windows/URWGothic-Demi-changes.txt "$stage/licenses/fonts-urw-base35-changes.txt"
unix2dos_copy /usr/share/doc/gcc-mingw-w64-base/copyright "$stage/licenses/gcc-runtime.txt"
unix2dos_copy /usr/share/doc/mingw-w64-common/copyright "$stage/licenses/mingw-w64-runtime.txt"

# The program's own code as the linker saw it, and a CMake project that
# links it with any static Qt 6 for MinGW-w64 (LGPL-3.0, section 4 d 0).
for library in core/libfajl_core.a controls/libfajl_controls.a ui/libfajl_ui.a; do
    cp "$build/$library" "$stage/relink/lib/"
done
find "$build/ui/CMakeFiles/fajlkezeles.dir" -name '*.obj' -exec cp {} "$stage/relink/lib/" \;
find "$build/ui" -path '*standin_fonts*' -name '*.obj' -exec cp {} "$stage/relink/lib/" \;
cp tools/windows/relink/CMakeLists.txt tools/windows/relink/README.txt "$stage/relink/"

# The program's corresponding source (GPL-3.0-or-later): the tree as built,
# uncommitted changes to its files included; Qt's is Debian's qt6-base.
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    tree=$(git stash create)
    git archive --format=zip --prefix=fajlkezeles/ -o "$stage/source/fajlkezeles-source.zip" "${tree:-HEAD}"
else
    # A tree unpacked from such an archive has no git: pack it as it is.
    zip -q -r -X "$stage/source/fajlkezeles-source.zip" . -x 'build*' 'dist/*' '.git*'
fi

rm -f "$dist/fajlkezeles-windows-x64.zip"
(cd "$build/zip" && zip -q -r -X "$dist/fajlkezeles-windows-x64.zip" fajlkezeles)
echo "build-windows: $(du -k "$dist/fajlkezeles-windows-x64.zip" | cut -f1) KiB in dist/fajlkezeles-windows-x64.zip"
