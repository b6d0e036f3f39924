#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Cross-builds a static Qt for 64-bit Windows from Debian's own qt6-base
# source with Debian's MinGW-w64, using the host tools (moc, uic, rcc) of
# the installed Linux Qt of the same version. Only what the window needs.
# The result is cached outside the clone, keyed by Qt version, compiler and
# options; a second run finds it and only prints its prefix. A seed of
# exactly that key, where one is offered, is unpacked instead of building
# (tools/qt-seed.sh).
# Usage: build-qt-windows.sh [--print-prefix | --print-key]
# Environment: JOBS (default 2), FAJL_QT_CACHE (default
# ${XDG_CACHE_HOME:-$HOME/.cache}/fajlkezeles), FAJL_QT_SEEDS (a folder of
# seeds with their SHA256SUMS; none by default).
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$(pwd)

print_only=0 print_key=0
[[ ${1:-} == --print-prefix ]] && print_only=1
[[ ${1:-} == --print-key ]] && print_key=1

toolchain=$repo/cmake/mingw-w64-x86_64.cmake
cache=${FAJL_QT_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/fajlkezeles}

# Qt's own configure options: a static Qt with its runtime linked in, only
# Core, Gui, Widgets and Test, its bundled third-party libraries.
# Debian's source drops src/3rdparty/wintab, hence no tablet events.
options=(
    -release -static -static-runtime -xplatform win32-g++ -qt-host-path /usr
    -nomake examples -nomake tests
    -no-opengl -no-dbus -no-pkg-config -no-feature-network -no-feature-sql -no-feature-xml
    -no-feature-concurrent -no-feature-printsupport -no-feature-vulkan -no-feature-tabletevent
    -qt-zlib -qt-pcre -qt-libpng -qt-libjpeg -qt-harfbuzz -qt-freetype -qt-doubleconversion
)
# Tried, and dropped if this Qt's configure refuses it. Not
# -no-feature-direct2d: Qt 6.4 then leaves the DirectWrite font database
# out of QtGui while the Windows platform plugin still calls it, and no
# program links.
optional=()

# The host Qt must be the same version as the source.
qt_version=$(dpkg-query -W -f='${Version}' qt6-base-dev 2>/dev/null || true)
if [[ -z $qt_version ]]; then
    ((print_key == 0)) || { echo "build-qt-windows: qt6-base-dev is not installed" >&2; exit 1; }
    tools/install-deps.sh qt-windows
    qt_version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
fi
upstream=${qt_version%%+*}
upstream=${upstream#*:}
gcc_major=$(x86_64-w64-mingw32-g++-posix -dumpversion 2>/dev/null | cut -d. -f1 | cut -d- -f1 || true)
if [[ -z $gcc_major ]]; then
    ((print_key == 0)) || { echo "build-qt-windows: MinGW-w64's g++ is not installed" >&2; exit 1; }
    tools/install-deps.sh qt-windows
    gcc_major=$(x86_64-w64-mingw32-g++-posix -dumpversion | cut -d. -f1 | cut -d- -f1)
fi
hash=$({
    echo "$qt_version"
    x86_64-w64-mingw32-g++-posix --version | head -1
    printf '%s\n' "${options[@]}" "${optional[@]}"
} | sha256sum | cut -c1-10)
key=qt-$upstream-mingw-w64-x86_64-posix-$gcc_major-$hash
prefix=$cache/$key
if ((print_key)); then
    echo "$key"
    exit 0
fi

if [[ -e $prefix/.complete ]]; then
    echo "$prefix"
    exit 0
fi
if ((print_only)); then
    echo "build-qt-windows: no Qt in the cache at $prefix" >&2
    exit 1
fi

tools/install-deps.sh qt-windows

started=$SECONDS
# One build at a time per key: a second caller waits for the first.
mkdir -p "$cache"
exec 9>"$cache/$key.lock"
flock 9
if [[ -e $prefix/.complete ]]; then
    echo "$prefix"
    exit 0
fi
if [[ -n ${FAJL_QT_SEEDS:-} ]] && tools/qt-seed.sh "$FAJL_QT_SEEDS" "$key" "$cache"; then
    echo "$prefix"
    exit 0
fi

# The scratch folder survives an interrupted run, so the next one resumes
# the same ninja build; it goes once the cache entry is in place.
scratch=$cache/scratch-$key
mkdir -p "$scratch"
echo "build-qt-windows: building Qt $qt_version for Windows into $prefix (scratch $scratch)" >&2

source_dir=$(find "$scratch" -maxdepth 1 -type d -name "qt6-base-*" | head -1)
if [[ -z $source_dir || ! -e $source_dir/.unpacked ]]; then
    rm -rf "$scratch"/qt6-base-* "$scratch"/qt6-base_*
    (cd "$scratch" && apt-get source --only-source "qt6-base=$qt_version" >&2)
    source_dir=$(find "$scratch" -maxdepth 1 -type d -name "qt6-base-*" | head -1)
    touch "$source_dir/.unpacked"
fi

build=$scratch/build
if [[ ! -e $build/build.ninja ]]; then
    configure_qt() {
        rm -rf "$build"
        mkdir -p "$build"
        (cd "$build" && "$source_dir/configure" -prefix "$prefix" "${options[@]}" "$@" -- \
            -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
            -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake) >&2
    }
    if ((${#optional[@]} == 0)); then
        configure_qt
    elif ! configure_qt "${optional[@]}"; then
        echo "build-qt-windows: configure refused ${optional[*]}; without it" >&2
        configure_qt
    fi
fi
nice -n 10 ninja -C "$build" -j "${JOBS:-2}" >&2

# Install beside the final place and rename it in at the end, so that an
# interrupted install never looks like a complete Qt.
staging=$cache/staging-$key
rm -rf "$staging"
DESTDIR=$staging ninja -C "$build" install >&2
# The licences of Qt and of the third-party code it links in travel with
# every program built against it.
licences=$staging$prefix/share/licenses
mkdir -p "$licences/3rdparty"
cp "$source_dir"/LICENSES/* "$licences/" 2>/dev/null || cp "$source_dir"/LICENSE.* "$licences/"
for part in zlib pcre2 libpng libjpeg harfbuzz-ng freetype double-conversion md4c; do
    [[ -d $source_dir/src/3rdparty/$part ]] || continue
    mkdir -p "$licences/3rdparty/$part"
    find "$source_dir/src/3rdparty/$part" -maxdepth 2 \
        \( -iname 'LICENSE*' -o -iname 'COPYING*' -o -iname 'LICENCE*' -o -name 'qt_attribution.json' \
        -o -iname 'FTL.TXT' -o -iname 'README' \) -type f -exec cp {} "$licences/3rdparty/$part/" \;
done
cp "$source_dir/debian/copyright" "$licences/debian-copyright"
cat >"$staging$prefix/share/licenses/BUILD-INFO.txt" <<EOF
Qt $qt_version from Debian's source package qt6-base ($(apt-cache showsrc qt6-base | sed -n 's/^Directory: //p' | head -1)),
cross-built with $(x86_64-w64-mingw32-g++-posix --version | head -1)
configure ${options[*]} $(grep -q direct2d "$build/config.opt" 2>/dev/null && echo "${optional[*]}")
EOF
touch "$staging$prefix/.complete"
rm -rf "$prefix"
mv "$staging$prefix" "$prefix"
rm -rf "$staging" "$scratch"
echo "build-qt-windows: Qt built and cached in $((SECONDS - started)) s" >&2
echo "$prefix"
