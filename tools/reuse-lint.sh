#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Checks that every file of the tree states its copyright and licence
# (the REUSE rules), with Debian's reuse; exits 77 where it can't run.
# Usage: reuse-lint.sh
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v reuse >/dev/null; then
    echo "SKIP: reuse is not installed (tools/install-deps.sh style)"
    exit 77
fi
# Outside a git checkout reuse would read the build folders as well.
if ! git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    echo "SKIP: not a git checkout, so the build folders can't be told apart"
    exit 77
fi
reuse lint
