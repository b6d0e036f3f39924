#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Lays out what a Windows machine with nothing installed needs, as the zip
# and the MSI ship it: the program (Qt, its plugins, the C++ runtime and
# the stand-in fonts are linked in), the licences of everything in it, the
# program's source, and what relinks it against another Qt.
# Usage: stage.sh BUILD_DIR STAGE_DIR     (BUILD_DIR as build-windows.sh
# leaves it; STAGE_DIR is made afresh)
set -euo pipefail
build=$(realpath "$1")
stage=$(realpath -m "$2")
cd "$(dirname "$0")/../.."

# The Qt the build was made against, from its toolchain file.
toolchain=$(sed -n 's/^CMAKE_TOOLCHAIN_FILE:FILEPATH=//p' "$build/CMakeCache.txt")
qt=${toolchain%/lib/cmake/Qt6/qt.toolchain.cmake}
[[ -d $qt/share/licenses ]] || { echo "stage: no Qt licences under '$qt'" >&2; exit 1; }

rm -rf "$stage"
mkdir -p "$stage/licenses" "$stage/relink/lib" "$stage/source"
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
# The icon, version details and manifest: a COFF object that CMake names .res.
find "$build/ui/CMakeFiles/fajlkezeles.dir" -name '*.rc.res' -exec cp {} "$stage/relink/lib/fajlkezeles-resources.obj" \;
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
