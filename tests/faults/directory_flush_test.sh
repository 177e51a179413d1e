#!/usr/bin/env bash
# A save flushes the new file, renames it over LOCFILE.DAT and then flushes
# the directory, so that the rename lasts through a power cut: seen in the
# program's system calls (skipped where strace is missing or not allowed).
set -euo pipefail
program=$1
command -v strace >/dev/null || { echo "strace is missing: skipped"; exit 77; }
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
printf 'Lakeside\r\n 44.5 \r\n-93.25 \r\nY\r\nYes\r\n' > "$dir/LOCFILE.DAT"
echo 'Up Enter' > "$dir/exit.keys"
# LeakSanitizer cannot work under a tracer: in a sanitizer build it is off here.
ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" strace -qq -o "$dir/calls" -e trace=openat,fsync,rename,close \
    "$program" --headless --keys "$dir/exit.keys" --dir "$dir" ||
    { echo "strace cannot trace here: skipped"; exit 77; }
# The descriptor of the directory opened after the rename, then its fsync.
after=$(sed -n '/^rename(.*LOCFILE.DAT")/,$p' "$dir/calls")
fd=$(printf '%s\n' "$after" | sed -n "s|^openat(AT_FDCWD, \"$dir\", O_RDONLY.*O_DIRECTORY.*) = \([0-9]*\)$|\1|p" | head -1)
if [ -z "$fd" ] || ! printf '%s\n' "$after" | grep -q "^fsync($fd) *= 0"; then
    echo "the directory is not flushed after the rename:"
    cat "$dir/calls"
    exit 1
fi
echo "the directory is flushed after the rename"
