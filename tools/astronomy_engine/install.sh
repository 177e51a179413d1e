#!/usr/bin/env bash
# Installs the pinned astronomy-engine from the committed lockfile into a
# build folder (never into the source tree) and prints the folder that
# holds its node_modules.
#   tools/astronomy_engine/install.sh BUILD_FOLDER
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
dest=${1:?usage: install.sh BUILD_FOLDER}
mkdir -p "$dest"
dest=$(cd "$dest" && pwd)
if ! cmp -s "$here/package-lock.json" "$dest/package-lock.json" ||
   [ ! -f "$dest/node_modules/astronomy-engine/package.json" ]; then
    cp "$here/package.json" "$here/package-lock.json" "$dest/"
    (cd "$dest" && npm ci --no-audit --no-fund --loglevel=error >&2)
fi
echo "$dest"
