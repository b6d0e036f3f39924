#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs the Debian packages that a group of make targets needs, and only
# those that are missing. Usage: install-deps.sh GROUP...
# Another package manager (the desktop's automatic updates, most often
# right after the first boot) may hold apt's locks: the script waits for
# them up to FAJL_APT_LOCK_WAIT seconds (default 600), saying so.
# FAJL_DEPS_ALWAYS=1 asks apt for the packages even where they are
# installed, which changes nothing but takes apt's locks (the tests use it).
set -euo pipefail

declare -A groups=(
    [build]="cmake make g++ pkg-config libgtest-dev libgmock-dev googletest libbenchmark-dev"
    # The core tests set and read ACLs and extended attributes.
    [file-tests]="acl attr"
    # The save on the file systems users keep lists on: loop devices,
    # FUSE drivers, private sftp and SMB servers, GNOME's FUSE bridge, an
    # archive and rclone mount; strace tells why a save failed there.
    [file-systems]="util-linux e2fsprogs xfsprogs btrfs-progs squashfs-tools dosfstools exfatprogs exfat-fuse ntfs-3g fusefat sshfs openssh-server samba gvfs-backends gvfs-fuse dbus-daemon libglib2.0-bin archivemount fuse-zip rclone strace"
    # The style and licence checks of make test and make format.
    [style]="clang-format-19 shellcheck reuse git python3-pyflakes"
    [gui]="qt6-base-dev libgl-dev libxcb1-dev libwayland-dev fonts-dejavu-core fonts-liberation fonts-urw-base35 qt6-translations-l10n"
    [e2e]="xvfb xdotool x11-utils imagemagick weston sway grim wtype python3 qt6-wayland"
    # The clean install test makes its chroots with debootstrap; the
    # manual pages are rendered as man-db shows them.
    [package]="dpkg-dev file appstream desktop-file-utils lintian debootstrap man-db groff-base"
    [icons]="librsvg2-bin imagemagick"
    [desktop]="qt6-gtk-platformtheme gnome-themes-extra adwaita-qt6 at-spi2-core python3-pyatspi python3-pil dbus-daemon openbox tesseract-ocr tesseract-ocr-eng tesseract-ocr-hun"
    # Orca speaking through speech-dispatcher and espeak-ng, in English
    # and in Hungarian (the locale is made below).
    [screen-reader]="orca speech-dispatcher speech-dispatcher-espeak-ng espeak-ng openbox dbus-daemon at-spi2-core xvfb xdotool locales"
    [fuzz]="clang libclang-rt-dev"
    [bench]="mawk time"
    [debian13]="debootstrap"
    # Debian 13's Wine, for the Windows program's screen reader test in
    # the Debian 13 leg (its UI Automation goes further than Debian 12's).
    [wine]="wine wine64"
    [windows]="g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix wine wine64 wine32:i386"
    # Qt cross-built for Windows from Debian's own source, with the host
    # tools (moc, uic, rcc) of the installed Qt; the program then runs
    # under Wine in Xvfb with a window manager. icoutils makes the exe's
    # icon and reads its resources back; msitools and wixl build and check
    # the installer.
    [qt-windows]="locales dpkg-dev ninja-build cmake python3-fonttools fontconfig qt6-base-dev qt6-base-dev-tools g++-mingw-w64-x86-64-posix wine64 xvfb xdotool x11-utils imagemagick openbox zip unzip icoutils msitools wixl"
)

# apt-get source needs a deb-src entry for the archive the binaries come
# from. Each deb822 stanza of Debian's archive gets its deb-src twin, once.
ensure_deb_src() {
    local twin=/etc/apt/sources.list.d/fajlkezeles-deb-src.sources
    if apt-cache showsrc qt6-base 2>/dev/null | grep -q '^Package: qt6-base'; then
        return 0
    fi
    [[ -e $twin ]] || {
        echo "install-deps: adding deb-src entries for Debian's archive ($twin)"
        local sources=(/etc/apt/sources.list.d/*.sources)
        awk 'BEGIN { RS = ""; ORS = "\n\n" }
             /(^|\n)Types:[^\n]*deb([ \t\n]|$)/ && /debian\.org/ && !/deb-src/ {
                 sub(/Types:[^\n]*/, "Types: deb-src"); print }' \
            "${sources[@]}" | "${sudo[@]}" tee "$twin" >/dev/null
        if [[ -e /etc/apt/sources.list ]]; then
            sed -n 's/^deb \(.*debian\.org.*\)/deb-src \1/p' /etc/apt/sources.list |
                "${sudo[@]}" tee -a "${twin%.sources}.list" >/dev/null
        fi
    }
    apt_get update -qq
}

wanted=()
for group in "$@"; do
    [[ -v groups[$group] ]] || { echo "install-deps: no group '$group'" >&2; exit 2; }
    for package in ${groups[$group]}; do
        if [[ ${FAJL_DEPS_ALWAYS:-} == 1 ]] ||
            ! dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null | grep -qx installed; then
            wanted+=("$package")
        fi
    done
done

sudo=()
((EUID == 0)) || sudo=(sudo)

lock_wait=${FAJL_APT_LOCK_WAIT:-600}
((lock_wait >= 120)) && lock_wait_said="$((lock_wait / 60)) min" || lock_wait_said="$lock_wait s"
said_waiting=0
apt_locks=(/var/lib/dpkg/lock-frontend /var/lib/dpkg/lock /var/lib/apt/lists/lock)

# Prints "PID (NAME)" of a process that holds one of apt's locks (apt and
# dpkg take them with fcntl, which /proc/locks lists by inode), or nothing.
lock_holder() {
    local lock inode pid
    for lock in "${apt_locks[@]}"; do
        inode=$(stat -c %i "$lock" 2>/dev/null) || continue
        pid=$(awk -v inode="$inode" '$2 != "->" { n = split($(NF - 2), id, ":") }
            $2 != "->" && id[n] == inode { print $(NF - 3); exit }' /proc/locks)
        [[ -n $pid ]] || continue
        echo "$pid ($(cat "/proc/$pid/comm" 2>/dev/null || echo gone))"
        return 0
    done
}

# apt-get ARGS, once no other package manager holds apt's locks. apt-get
# install waits for dpkg's locks by itself; apt-get update fails at once
# on the lists' lock, so it is tried again until the wait is over.
apt_get() {
    local holder deadline=$((SECONDS + lock_wait)) waited=0
    while true; do
        holder=$(lock_holder)
        if [[ -n $holder ]] && ((!said_waiting)); then
            echo "install-deps: waiting for another package manager (process $holder) to finish, up to $lock_wait_said"
            said_waiting=1
        fi
        "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout="$lock_wait" "$@" && return 0
        holder=$(lock_holder)
        if [[ -z $holder ]]; then
            # The lock may have gone just after apt met it: one more try.
            ((waited)) || return 1
            waited=0
            continue
        fi
        waited=1
        if ((SECONDS >= deadline)); then
            echo "install-deps: apt is still in use by process $holder after $lock_wait_said; let it finish (or stop it), then run make again" >&2
            exit 1
        fi
        sleep 5
    done
}

for group in "$@"; do
    [[ $group == qt-windows ]] && ensure_deb_src
done

# Wine takes the Windows locale, and with it the ANSI code page, from the
# Unix one: the Qt suites run under a Hungarian, a Russian and a Japanese
# Windows, so those locales must exist. The screen reader speaks Hungarian.
ensure_locales() {
    local locale
    for locale in hu_HU ru_RU ja_JP; do
        locale -a 2>/dev/null | grep -qix "$locale.utf-\?8" && continue
        echo "install-deps: generating the locale $locale.UTF-8"
        "${sudo[@]}" localedef -i "$locale" -f UTF-8 "$locale.UTF-8"
    done
}

# A package of another architecture (wine32:i386) needs that architecture
# enabled in dpkg before apt-get update can list it.
install_wanted() {
    local package arch
    for package in "${wanted[@]}"; do
        [[ $package == *:* ]] || continue
        arch=${package##*:}
        if [[ $arch != "$(dpkg --print-architecture)" ]] && ! dpkg --print-foreign-architectures | grep -qx "$arch"; then
            echo "install-deps: enabling the $arch architecture"
            "${sudo[@]}" dpkg --add-architecture "$arch"
        fi
    done

    echo "install-deps: installing ${wanted[*]}"
    apt_get update -qq
    apt_get install -y -qq --no-install-recommends "${wanted[@]}"
}

((${#wanted[@]} == 0)) || install_wanted
for group in "$@"; do
    [[ $group == qt-windows || $group == screen-reader ]] && ensure_locales
done
exit 0
