#!/usr/bin/env bash
# make format-check: every C++ source of the tree is as .clang-format
# (clang-format 14, Debian 12) writes it. With --fix the files are rewritten
# in place instead.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files -- '*.cpp' '*.h' '*.cc')
if [ "${1:-}" = "--fix" ]; then
    clang-format -i "${files[@]}"
    exit 0
fi
if ! clang-format --dry-run --Werror "${files[@]}"; then
    echo "format-check: the files above are not formatted; run tools/check_format.sh --fix" >&2
    exit 1
fi
