#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs the line files fuzz target for a bounded time: run.sh BUILD_DIR [SECONDS]
# New inputs go to a scratch corpus in the build folder; copy the ones
# worth keeping to fuzz/corpus.
set -euo pipefail
build=${1:?usage: run.sh BUILD_DIR [SECONDS]}
seconds=${2:-60}
here=$(cd "$(dirname "$0")" && pwd)
work="$build/fuzz-corpus"
# Each input is saved with fsync; on a memory file system that costs nothing.
[[ -d /dev/shm && -w /dev/shm ]] && export TMPDIR=/dev/shm
mkdir -p "$work" "$build/fuzz-artifacts"
exec "$build/fuzz/fuzz_line_files" -max_total_time="$seconds" -max_len=4096 \
    -artifact_prefix="$build/fuzz-artifacts/" "$work" "$here/corpus"
