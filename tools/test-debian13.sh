#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The native suite on Debian 13 (trixie): a chroot made with debootstrap
# from Debian's archive, with the packages of install-deps.sh's groups,
# cached outside the clone; the tree is built and its ctest run there,
# then the Debian 12-built package ($BUILD/deb) is installed in it, run,
# and purged again. Skips with its reason where no chroot can be made.
# Usage: test-debian13.sh [--prepare]   (--prepare only makes the chroot)
# Environment: BUILD (default build), JOBS (default 2), FAJL_CHROOT_CACHE
# (default ${XDG_CACHE_HOME:-$HOME/.cache}/fajlkezeles).
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$(pwd)
# shellcheck source=tools/chroot.sh
source tools/chroot.sh
build=${BUILD:-build}
jobs=${JOBS:-2}
cache=${FAJL_CHROOT_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/fajlkezeles}
suite=trixie
groups=(build gui style file-tests e2e desktop screen-reader package wine)

skip() {
    echo "SKIP: Debian 13 leg: $*"
    exit 0
}

((EUID == 0)) || skip "making and entering a chroot needs root"
command -v debootstrap >/dev/null || tools/install-deps.sh debian13
[[ -e /usr/share/debootstrap/scripts/$suite ]] || skip "this debootstrap does not know $suite"
unshare --mount true 2>/dev/null || skip "no mount namespace can be made here (a container without CAP_SYS_ADMIN)"

mirror=$(host_mirror)

# One chroot per release: every run installs what the groups have gained
# since it was made, so a new package costs its own install, not a new
# chroot.
key=debian13-$suite
root=$cache/$key
mkdir -p "$cache"
exec 9>"$cache/$key.lock"
flock 9


started=$SECONDS
if [[ ! -e $root/.complete ]]; then
    scratch=$cache/scratch-$key
    echo "debian13: making the chroot in $root from $mirror (once)"
    rm -rf "$scratch"
    debootstrap --variant=minbase --include=ca-certificates "$suite" "$scratch" "$mirror" \
        >"$cache/$key.debootstrap.log" 2>&1 ||
        { tail -5 "$cache/$key.debootstrap.log"; skip "debootstrap $suite failed (log: $cache/$key.debootstrap.log)"; }
    root_final=$root root=$scratch
    in_chroot bash /src/tools/install-deps.sh "${groups[@]}" >/dev/null
    in_chroot apt-get clean
    root=$root_final
    touch "$scratch/.complete"
    mv "$scratch" "$root"
    echo "debian13: chroot made in $((SECONDS - started)) s"
fi
[[ ${1:-} == --prepare ]] && exit 0

# The tree built and tested in the chroot; its build folder stays there,
# so a second run only builds what changed.
built=$SECONDS
# shellcheck disable=SC2016 # expanded in the chroot
if ! in_chroot JOBS="$jobs" bash -c '
    set -e
    bash /src/tools/install-deps.sh "$@" >/dev/null
    cmake -S /src -B /root/build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build /root/build -j "$JOBS" >/dev/null
    cd /root/build
    # The package checks build a Debian 13 package; the one installed
    # here is the Debian 12 one, below.
    QT_QPA_PLATFORM=offscreen ctest -j "$JOBS" --output-on-failure -E "^(package\.|e2e\.installed)"
' bash "${groups[@]}" 2>&1 | sed 's/^/debian13: /'; then
    echo "debian13: the suite failed on Debian 13" >&2
    exit 1
fi
echo "debian13: built and tested in $((SECONDS - built)) s"

# The Windows program as a screen reader reads it, under Debian 13's Wine
# (docs/windows.md), from the Windows leg's build when the chroot sees it.
winqt=$build-winqt
if [[ ! -e $winqt/tests/e2e/accessible_tree.exe ]]; then
    echo "debian13: SKIP: the screen reader test under Wine: no Windows build in $winqt (make test-windows-qt)"
elif [[ $(realpath "$winqt") != "$repo"/* ]]; then
    echo "debian13: SKIP: the screen reader test under Wine: $winqt is outside the tree the chroot sees"
else
    winqt=/src/$(realpath --relative-to="$repo" "$winqt")
    status=0
    in_chroot env LC_ALL=hu_HU.UTF-8 bash /src/tests/e2e/wine_accessibility.sh "$winqt/ui/fajlkezeles.exe" \
        /src/tests/e2e/data /root/wine-accessibility "$winqt/tests/e2e/accessible_tree.exe" 2>&1 |
        sed 's/^/debian13: /' || status=${PIPESTATUS[0]}
    case $status in
        0) ;;
        77) echo "debian13: the screen reader test under Wine skipped" ;;
        *) echo "debian13: the screen reader test under Debian 13's Wine failed" >&2; exit 1 ;;
    esac
fi

# The Debian 12 package installs on Debian 13, pulls in what it needs and
# answers without a display; it goes again after.
deb=$(compgen -G "$build/deb/fajlkezeles_*.deb" | head -1 || true)
if [[ -z $deb ]]; then
    echo "debian13: no Debian 12 package in $build/deb (cmake --build $build --target package): not installed"
    exit 0
fi
cp "$deb" "$root/var/cache/fajlkezeles.deb"
# shellcheck disable=SC2016 # expanded in the chroot
if ! in_chroot bash -c '
    set -e
    trap "apt-get purge -y -qq fajlkezeles >/dev/null; rm -f /var/cache/fajlkezeles.deb" EXIT
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq /var/cache/fajlkezeles.deb >/dev/null
    fajlkezeles --version
    fajlkezeles --help >/dev/null
' 2>&1 | sed 's/^/debian13: /'; then
    echo "debian13: the Debian 12 package does not install or run on Debian 13" >&2
    exit 1
fi
echo "debian13: the Debian 12 package $(basename "$deb") installs and runs; whole leg $((SECONDS - started)) s"
