#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Applies the house style of .clang-format to every C++ file of the tree,
# checks every shell script with shellcheck and every Python script with
# pyflakes; with --check it only reports the files that differ from the
# style and the scripts' findings.
# Usage: format.sh [--check]
set -euo pipefail
cd "$(dirname "$0")/.."

# One clang-format for every machine: layouts differ between versions.
clang_format=clang-format-19
for tool in "$clang_format" shellcheck pyflakes3; do
    if ! command -v "$tool" >/dev/null; then
        # make test installs them; a check elsewhere says what it lacks.
        [[ ${1:-} == --check ]] && { echo "SKIP: $tool is not installed (tools/install-deps.sh style)"; exit 77; }
        echo "format: $tool is not installed (tools/install-deps.sh style)" >&2
        exit 1
    fi
done

folders=(bench controls core fuzz packaging tests tools ui)
mapfile -t sources < <(find "${folders[@]}" -name '*.cpp' -o -name '*.h' | sort)
mapfile -t scripts < <({ find "${folders[@]}" -name '*.sh'; echo .ci/run; } | sort)
mapfile -t pythons < <(find "${folders[@]}" -name '*.py' | sort)

failed=0
if [[ ${1:-} == --check ]]; then
    # --Werror makes every deviation a failure with its file and line.
    if ! "$clang_format" --dry-run --Werror "${sources[@]}"; then
        echo "format: the files above differ from .clang-format; 'make format' fixes them" >&2
        failed=1
    fi
else
    "$clang_format" -i "${sources[@]}"
fi
# -x follows the files a script sources, found beside it.
if ! shellcheck -x -P SCRIPTDIR "${scripts[@]}"; then
    echo "format: shellcheck finds the above in the scripts" >&2
    failed=1
fi
# Names that are never used or never defined, in the Python scripts.
if ! pyflakes3 "${pythons[@]}"; then
    echo "format: pyflakes finds the above in the Python scripts" >&2
    failed=1
fi
((failed == 0)) || exit 1
echo "format: ${#sources[@]} C++ files follow .clang-format, ${#scripts[@]} shell and ${#pythons[@]} Python scripts pass shellcheck and pyflakes"
