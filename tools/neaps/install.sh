#!/usr/bin/env bash
# Installs the pinned @neaps packages from the committed lockfile into a
# folder outside the source tree and prints the folder that holds their
# node_modules.
#   tools/neaps/install.sh FOLDER
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
dest=${1:?usage: install.sh FOLDER}
mkdir -p "$dest"
dest=$(cd "$dest" && pwd)
if ! cmp -s "$here/package-lock.json" "$dest/package-lock.json" ||
   [ ! -f "$dest/node_modules/@neaps/tide-predictor/package.json" ]; then
    cp "$here/package.json" "$here/package-lock.json" "$dest/"
    (cd "$dest" && npm ci --no-audit --no-fund --loglevel=error >&2)
fi
echo "$dest"
