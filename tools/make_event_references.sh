#!/usr/bin/env bash
# Makes the engine's reference tables (tests/events/reference/*.tsv), run by
# hand; the tables are committed and the suite never runs ephem or node.
#   tools/make_event_references.sh [BUILD_FOLDER]   (build by default)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
# Debian's own interpreter: the python3 first on PATH may lack python3-ephem.
/usr/bin/python3 "$root/tools/make_event_references_ephem.py"
modules=$("$root/tools/astronomy_engine/install.sh" "$build/astronomy-engine")
NODE_PATH="$modules/node_modules" node "$root/tools/make_event_references_ae.js"
