#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The Debian package as a user gets it: installed with apt-get, started
# through its desktop entry's Exec line on a 10_D.txt in another folder,
# "Megnyitás" and the left list's save land in that folder; then the
# package goes again, unless it was installed before.
# Usage: installed.sh PROGRAM DATA_DIR OUTPUT_DIR (FAJL_DEB names the package)
set -uo pipefail
data=$2 out=$3
source "$(dirname "$0")/x11.sh"

deb=${FAJL_DEB:?FAJL_DEB names the package to install}
[[ -f $deb ]] || fail "no package $deb"
sudo=()
if ((EUID != 0)); then
    sudo -n true 2>/dev/null || { echo "SKIP: installing a package needs root or sudo without a password"; exit 77; }
    sudo=(sudo -n)
fi

installed_before=false
dpkg-query -W -f='${db:Status-Status}' fajlkezeles 2>/dev/null | grep -qx installed && installed_before=true
remove_package() {
    $installed_before || "${sudo[@]}" apt-get purge -y -qq -o DPkg::Lock::Timeout=300 fajlkezeles >/dev/null
}
trap 'e2e_cleanup $?; remove_package' EXIT

# Other developers' apt-get may hold the lock for a while.
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
    -o DPkg::Lock::Timeout=300 "$deb" >/dev/null || fail "apt-get could not install $deb"
[[ $(command -v fajlkezeles) == /usr/bin/fajlkezeles ]] || fail "fajlkezeles is not /usr/bin/fajlkezeles"

# The launcher's command: its Exec line with %f for the file opened.
exec_line=$(sed -n 's/^Exec=//p' /usr/share/applications/fajlkezeles.desktop)
read -ra command <<<"$exec_line"
[[ ${command[-1]} == %f ]] || fail "Exec line '$exec_line' takes no file"

start_xvfb
work=$(mktemp -d)
folder="$work/Új mappa"
mkdir "$work/home" "$folder"
cp "$data/10_D.txt" "$folder/"
start_program "$work/home" "${command[@]:0:${#command[@]}-1}" "$folder/10_D.txt"

main=$(wait_window "Fájlkezelés") || exit 1
icon=$(xprop -id "$main" _NET_WM_ICON)
for size in 16 32 48 128; do
    [[ $icon == *"Icon ($size x $size)"* ]] || fail "the window's icon has no ${size}x$size image"
done
# The program takes the clicks in the order given: the open is done before
# the save starts.
click_control "$main" open
click_control "$main" save1
box=$(wait_window fajlkezeles) || exit 1
import -window root "$out/installed.png" 2>/dev/null
key_in "$box" Return
wait_gone fajlkezeles
cmp "$data/10d_1.txt" "$folder/10d_1.txt" || fail "10d_1.txt differs"
[[ -z $(ls -A "$work/home") ]] || fail "files in the folder it was started from: $(ls -A "$work/home")"

expect_exit_on_escape "$main"
echo "PASS: installed, started on a 10_D.txt in another folder, opened and saved there"
