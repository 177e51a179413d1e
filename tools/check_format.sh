#!/usr/bin/env bash
# make format-check: every C++ source of the tree is as .clang-format
# (clang-format 14, Debian 12) writes it. With --fix the files are rewritten
# in place instead.
set -euo pipefail
cd "$(dirname "$0")/.."
# The engine's, the zones' and the gazetteer's headers are being written on
# branches of their own: they join the check when those land.
mapfile -t files < <(git ls-files -- '*.cpp' '*.h' '*.cc' \
    ':!src/events/' ':!src/zones/' ':!src/places/')
if [ "${1:-}" = "--fix" ]; then
    clang-format -i "${files[@]}"
    exit 0
fi
if ! clang-format --dry-run --Werror "${files[@]}"; then
    echo "format-check: the files above are not formatted; run tools/check_format.sh --fix" >&2
    exit 1
fi
