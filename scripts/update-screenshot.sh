#!/usr/bin/env bash
# Writes docs/screenshot.png, the README's picture of the program with a draft open, from the
# screenshot that make run takes without a display: cut to the program's windows (the desktop
# around them trimmed away) and reduced to 64 colours with nothing but the pixels, so that it
# stays small in the repository and the same screen gives the same file.
# Usage: scripts/update-screenshot.sh BUILD_DIR   (the Windows build folder, as make run uses it)
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: $0 BUILD_DIR" >&2; exit 2; }
here="$(cd "$(dirname "$0")" && pwd)"
shot="$(env -u DISPLAY "$here/run-talvoren.sh" "$1" | sed -n 's/^screenshot: //p')"
[ -n "$shot" ] || { echo "update-screenshot: no screenshot was taken" >&2; exit 1; }
mkdir -p "$here/../docs"
convert "$shot" -trim +repage +dither -colors 64 -strip -define png:compression-level=9 \
        "PNG8:$here/../docs/screenshot.png"
echo "docs/screenshot.png: $(stat -c %s "$here/../docs/screenshot.png") bytes"
