# SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# shellcheck shell=bash
# What the chroot legs share (test-debian13.sh, test-clean-install.sh);
# source it.

# The archive the host's own packages come from.
host_mirror() {
    local mirror
    mirror=$(sed -n 's/^URIs:[[:space:]]*\(http[^[:space:]]*debian\)\/\?$/\1/p' \
        /etc/apt/sources.list.d/*.sources 2>/dev/null | head -1)
    [[ -n $mirror ]] || mirror=$(sed -n 's/^deb \(http[^ ]*debian\)\/\? .*/\1/p' /etc/apt/sources.list 2>/dev/null | head -1)
    echo "${mirror:-http://deb.debian.org/debian}"
}

# Runs COMMAND... in the chroot at $root, with everything it needs mounted
# in a mount namespace of its own, so that every mount goes with the
# process whatever way it ends: the tree $repo at /src, read-only, and
# where $out is set, that folder at /out. With $offline set, a network
# namespace too: X servers and clients meet on abstract sockets, which a
# chroot does not part from the host's.
in_chroot() {
    local namespaces=(--mount)
    [[ -z ${offline:-} ]] || namespaces+=(--net)
    # shellcheck disable=SC2016 # expanded by the inner shell
    unshare "${namespaces[@]}" --propagation private -- bash -c '
        root=$1 repo=$2 out=$3; shift 3
        mount -t proc proc "$root/proc"
        mount --rbind /dev "$root/dev"
        mount -t tmpfs tmpfs "$root/tmp"
        mkdir -p "$root/src"
        mount --bind "$repo" "$root/src"
        mount -o remount,bind,ro "$root/src"
        if [[ -n $out ]]; then
            mkdir -p "$root/out"
            mount --bind "$out" "$root/out"
        fi
        exec chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root \
            LANG=C.UTF-8 DEBIAN_FRONTEND=noninteractive "$@"' bash "${root:?}" "${repo:?}" "${out:-}" "$@"
}
