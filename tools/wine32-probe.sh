#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Tells whether this machine can run 32-bit Windows programs under Wine, by
# starting the 32-bit loader itself. Prints one line saying why not and
# exits non-zero when it can't: 2 when wine32 is missing or broken, 3 when
# the kernel executes no 32-bit program at all.
set -uo pipefail

loader=/usr/lib/wine/wine
if [[ ! -e $loader ]]; then
    echo "wine32 is not installed ($loader is missing; tools/install-deps.sh windows brings it)"
    exit 2
fi
output=$("$loader" --version 2>&1)
status=$?
((status == 0)) && exit 0
# The kernel answers ENOEXEC for a 32-bit program when it was built or
# booted without 32-bit execution; bash reports that as status 126.
if ((status == 126)) && [[ $output == *"Exec format error"* ]]; then
    echo "this kernel cannot execute 32-bit programs ($loader --version: Exec format error)"
    exit 3
fi
echo "the 32-bit Wine loader does not start ($loader --version, status $status: ${output//$'\n'/ })"
exit 2
