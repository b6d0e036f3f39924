#!/usr/bin/env bash
# Applies the house style of .clang-format to every C++ file of the tree,
# or with --check only reports the files that differ from it.
# Usage: format.sh [--check]
set -euo pipefail
cd "$(dirname "$0")/.."

mapfile -t files < <(find bench controls core fuzz tests tools ui -name '*.cpp' -o -name '*.h' | sort)
if [[ ${1:-} == --check ]]; then
    # --Werror makes every deviation a failure with its file and line.
    if ! clang-format --dry-run --Werror "${files[@]}"; then
        echo "format: the files above differ from .clang-format; 'make format' fixes them" >&2
        exit 1
    fi
    echo "format: ${#files[@]} files follow .clang-format"
else
    clang-format -i "${files[@]}"
fi
