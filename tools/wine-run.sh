#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs a Windows console program under Wine, headless, in a Wine prefix of
# its own that is created on first use.
# Usage: wine-run.sh win32|win64 PREFIX PROGRAM.exe [ARG...]
set -euo pipefail

(($# >= 3)) || { echo "usage: $0 win32|win64 PREFIX PROGRAM.exe [ARG...]" >&2; exit 2; }
arch=$1 prefix=$2
shift 2

# Debian's `wine` wrapper starts the 32-bit loader whenever wine32 is
# installed, even for a 64-bit program, and that fails outright on a
# kernel without 32-bit execution. Each leg names its own loader instead.
case $arch in
    win64) loader=/usr/lib/wine/wine64 ;;
    win32) loader=/usr/lib/wine/wine ;;
    *) echo "wine-run: no architecture '$arch' (win32 or win64)" >&2; exit 2 ;;
esac
[[ -x $loader ]] || { echo "wine-run: the Wine loader $loader is not installed" >&2; exit 2; }

WINEPREFIX=$(realpath -m "$prefix")
export WINEARCH=$arch WINEPREFIX WINELOADER=$loader
export WINEDEBUG=-all
# No Mono or Gecko install dialogs, and no display to wait for.
export WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY

# Root on Linux writes files without write permission, so Wine would let it
# write read-only files too. Without that override root meets the same
# read-only attribute that every Windows user, administrators included,
# meets. The Wine server that opens the files inherits this.
run=()
if ((EUID == 0)); then
    run=(setpriv "--bounding-set=-dac_override,-dac_read_search")
    if ! "${run[@]}" true 2>/dev/null; then
        echo "wine-run: cannot drop root's file override here; read-only files stay writable" >&2
        run=()
    fi
fi

if [[ ! -e $WINEPREFIX/system.reg ]]; then
    echo "wine-run: creating the Wine prefix $WINEPREFIX"
    timeout 300 "${run[@]}" "$loader" wineboot.exe --init
fi
exec timeout --kill-after=10 "${FAJL_WINE_TIMEOUT:-600}" "${run[@]}" "$loader" "$@"
