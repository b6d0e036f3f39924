#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The Debian 12-built package on a clean system of each release: a chroot
# made with debootstrap (minbase) holding only what the check needs
# (Xvfb, Python and Pillow, no font), cached outside the clone. The
# package goes in with apt-get, without recommends; the installed program
# is started and its screenshot checked (tests/package/captions_check.py):
# every caption ends before its control, drawn with the stand-in files.
# A second row installs it without its font dependencies, DejaVu in their
# place, and expects the check to fail. Each row purges the package and
# what it pulled in, and the chroot must be clean again after.
# Usage: test-clean-install.sh DEB OUT_DIR [RELEASE...]  (bookworm trixie)
# Environment: FAJL_CHROOT_CACHE (default
# ${XDG_CACHE_HOME:-$HOME/.cache}/fajlkezeles).
set -euo pipefail
deb=$(realpath "$1")
out=$(realpath -m "$2")
shift 2
releases=("$@")
((${#releases[@]})) || releases=(bookworm trixie)
cd "$(dirname "$0")/.."
repo=$(pwd)
# shellcheck source=tools/chroot.sh
source tools/chroot.sh
cache=${FAJL_CHROOT_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/fajlkezeles}
# What the check itself needs; none of it brings a font or fontconfig.
tools=(xvfb python3 python3-pil)
# The files the window's stand-ins come from: Liberation Sans for "MS
# Sans Serif", URW Gothic's OpenType Demi for "Maiandra GD" bold.
stand_ins=(LiberationSans-Bold.ttf URWGothic-Demi.otf)

skip() {
    echo "SKIP: clean install: $*"
    exit 77
}
fail() {
    echo "FAIL: clean install: $*" >&2
    exit 1
}

((EUID == 0)) || skip "making and entering a chroot needs root"
[[ -f $deb ]] || fail "no package $deb"
command -v debootstrap >/dev/null || skip "debootstrap is not installed (tools/install-deps.sh package)"
for release in "${releases[@]}"; do
    [[ -e /usr/share/debootstrap/scripts/$release ]] || skip "this debootstrap does not know $release"
done
unshare --mount --net true 2>/dev/null ||
    skip "no mount or network namespace can be made here (a container without CAP_SYS_ADMIN)"
mkdir -p "$out"

mirror=$(host_mirror)


# The packages installed now, one "name status" a line.
installed() {
    # shellcheck disable=SC2016 # a dpkg-query format
    in_chroot dpkg-query -W -f='${Package} ${db:Status-Abbrev}\n' | sort
}

# A clean chroot holds what it held when made (/.clean) and no font.
# Before a row, what an interrupted run left is purged; after it, what
# the autoremove kept because the chroot's own packages recommend it
# (libqt6core6 pulls in shared-mime-info, which GLib recommends). $1
# names the row, $2 says why.
make_clean() {
    local extra
    # A run ended halfway may have left dpkg with packages half set up.
    in_chroot dpkg --configure -a >/dev/null
    # shellcheck disable=SC2016 # expanded in the chroot
    extra=$(in_chroot bash -c '
        dpkg-query -W -f="\${Package}\n" | sort | comm -13 /.clean - | tr "\n" " "')
    if [[ -n $extra ]]; then
        echo "$1: purging what $2 left: $extra"
        # shellcheck disable=SC2086 # a list of package names
        in_chroot apt-get purge -y -qq $extra >/dev/null
    fi
    local now
    now=$(installed)
    [[ $now == "$(in_chroot cat /.clean-status)" ]] ||
        fail "$1: the chroot is not as made: $(diff <(in_chroot cat /.clean-status) - <<<"$now" | grep '^[<>]' | tr '\n' ' ')"
    # shellcheck disable=SC2016 # expanded in the chroot
    in_chroot bash -c '[[ ! -e /usr/share/fonts && ! -e /etc/fonts ]]' ||
        fail "$1: fonts left in the chroot: $(in_chroot find /usr/share/fonts /etc/fonts -maxdepth 2 2>/dev/null | head -5 | tr '\n' ' ')"
}

# apt-get install in the chroot; the chroot's package lists are renewed
# once when the archive no longer has what they name.
chroot_install() {
    in_chroot apt-get install -y -qq --no-install-recommends "$@" >/dev/null 2>&1 && return 0
    in_chroot apt-get update -qq >/dev/null
    in_chroot apt-get install -y -qq --no-install-recommends "$@" >/dev/null
}

# Makes the chroot of $release once; its downloaded packages stay in it.
make_chroot() {
    local scratch=$cache/scratch-$key started=$SECONDS
    echo "$release: making the clean chroot in $root from $mirror (once)"
    rm -rf "$scratch"
    debootstrap --variant=minbase "$release" "$scratch" "$mirror" \
        >"$cache/$key.debootstrap.log" 2>&1 ||
        { tail -5 "$cache/$key.debootstrap.log"; skip "debootstrap $release failed (log: $cache/$key.debootstrap.log)"; }
    local root=$scratch
    # A chroot thrown away on a crash needs no fsync after each file.
    echo force-unsafe-io >"$root/etc/dpkg/dpkg.cfg.d/unsafe-io"
    chroot_install "${tools[@]}"
    # shellcheck disable=SC2016 # expanded in the chroot
    in_chroot bash -c '
        if dpkg -l "fonts-*" "fontconfig*" 2>/dev/null | grep -q "^ii"; then
            echo "the tools brought fonts:"; dpkg -l "fonts-*" "fontconfig*" | grep "^ii"; exit 1
        fi
        [[ ! -e /usr/share/fonts ]] || { echo "the tools brought /usr/share/fonts"; exit 1; }
        dpkg-query -W -f="\${Package}\n" | sort >/.clean
        dpkg-query -W -f="\${Package} \${db:Status-Abbrev}\n" | sort >/.clean-status' ||
        fail "$release: the chroot for the check is not free of fonts"
    touch "$scratch/.complete"
    mv "$scratch" "$cache/$key"
    echo "$release: chroot made in $((SECONDS - started)) s"
}

# The screenshot check on the installed program; what it said is shown
# and kept in $said. Usage: check IMAGE [FONT_FILE...]
check() {
    local status=0
    said=$(offline=1 in_chroot python3 /src/tests/package/captions_check.py /usr/bin/fajlkezeles \
        "$@" 2>&1) || status=$?
    awk -v row="$row: " '{ print row $0 }' <<<"$said"
    return "$status"
}

# One row: the package installed with or without its fonts ($fonts), the
# check run, its outcome compared with the one expected.
run_row() {
    local fonts=$1 expected=$2 row="$release, fonts $1" status=0 image
    image=/out/$release-fonts-$fonts.png
    make_clean "$row" "an earlier run"
    cp "$deb" "$root/var/cache/fajlkezeles.deb"
    if [[ $fonts == present ]]; then
        chroot_install /var/cache/fajlkezeles.deb || fail "$row: apt-get could not install the package"
        # The stand-in's bold comes from the same file on every release.
        local match
        match=$(in_chroot fc-match -f '%{file}' 'URW Gothic:bold')
        echo "$row: fc-match 'URW Gothic:bold': $match"
        [[ $(basename "$match") == URWGothic-Demi.otf ]] ||
            { echo "$row: FAIL: fontconfig gives $match, not URWGothic-Demi.otf"; status=1; }
        check "$image" "${stand_ins[@]}" || status=$?
    else
        # What a system has where the stand-ins are missing: the package's
        # other dependencies, and DejaVu, which Debian's fontconfig takes
        # first.
        local depends
        depends=$(dpkg-deb -f "$deb" Depends | tr ',' '\n' | sed 's/|.*//; s/(.*//; s/[[:space:]]//g' |
            grep -v '^fonts-' | tr '\n' ' ')
        # shellcheck disable=SC2086 # a list of package names
        chroot_install fonts-dejavu-core $depends || fail "$row: apt-get could not install the dependencies"
        # Marked as pulled in, so that the package's purge takes them too.
        # shellcheck disable=SC2016 # expanded in the chroot
        in_chroot bash -c 'dpkg-query -W -f="\${Package}\n" | sort | comm -13 /.clean - |
            xargs -r apt-mark auto -qq' >/dev/null
        in_chroot dpkg --force-depends -i /var/cache/fajlkezeles.deb >/dev/null 2>&1 ||
            fail "$row: dpkg could not install the package"
        # Failing counts only where a caption runs into its control.
        check "$image" || status=$?
        grep -q "runs into its control" <<<"$said" || ((status != 1)) || status=3
    fi
    in_chroot apt-get purge -y -qq --autoremove fajlkezeles >/dev/null
    rm -f "$root/var/cache/fajlkezeles.deb"
    make_clean "$row" "the autoremove"
    case $expected:$status in
    pass:0) echo "$row: passed as expected ($out/${image#/out/})" ;;
    fail:1) echo "$row: failed as expected ($out/${image#/out/})" ;;
    *) fail "$row: the check ended with status $status, expected to $expected" ;;
    esac
}

mkdir -p "$cache"
for release in "${releases[@]}"; do
    key=clean-$release
    root=$cache/$key
    exec 9>"$cache/$key.lock"
    flock 9
    [[ -e $root/.complete ]] || make_chroot
    started=$SECONDS
    run_row present pass
    run_row missing fail
    echo "$release: both rows in $((SECONDS - started)) s"
    exec 9>&-
done
echo "PASS: clean install: ${releases[*]}"
