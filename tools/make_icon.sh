#!/usr/bin/env bash
# Draws the icon's PNG sizes from data/icons/quorvale.svg with headless
# Chromium (a test-only package); the PNGs are committed, the build only
# installs them. Run by hand after changing the SVG: tools/make_icon.sh
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
icons=$here/data/icons
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for size in 48 256; do
    cat >"$work/icon.html" <<HTML
<html><body style="margin:0;background:transparent"><img src="file://$icons/quorvale.svg"
 width="$size" height="$size" style="display:block"></body></html>
HTML
    chromium --headless --no-sandbox --disable-gpu --hide-scrollbars \
        --default-background-color=00000000 --window-size=$size,$size \
        --screenshot="$icons/quorvale-$size.png" "file://$work/icon.html" >/dev/null 2>&1
    echo "wrote $icons/quorvale-$size.png"
done
