#!/usr/bin/env bash
# Runs a Windows program under Wine with the display at DPI pixels per inch (96, 120, 144, 192),
# in a prefix of its own beside the build's (BUILD_DIR/wineprefix-dpi), so that the build's prefix
# stays at 96. The scale is set before the program starts, which reads it once; the program learns
# which scale to expect from TALVOREN_DISPLAY_DPI. The prefix's server ends with the run.
# The program runs on a display of its own, 3840x2160 or SCREEN=WIDTHxHEIGHT.
# Usage: scripts/run-at-dpi.sh BUILD_DIR DPI PROGRAM.exe [ARGS...]
set -euo pipefail
[ $# -ge 3 ] || { echo "usage: $0 BUILD_DIR DPI PROGRAM [ARGS...]" >&2; exit 2; }
here="$(cd "$(dirname "$0")" && pwd)"
prefix="$(cd "$1" && pwd)/wineprefix-dpi"
dpi="$2"
shift 2
"$here/wine-prefix.sh" "$prefix"
# shellcheck source=wine-tools.sh
source "$here/wine-tools.sh"
find_wine
trap 'WINEPREFIX="$prefix" "$WINE_SERVER" -k 2>/dev/null || true' EXIT
# Wine takes the scale from here when its server and desktop start: the server that set it ends
# first, so that the program meets a new one (and a desktop on this run's display).
"$here/wine-run.sh" "$prefix" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD \
  /d "$dpi" /f >/dev/null
WINEPREFIX="$prefix" "$WINE_SERVER" -w
# A screen of its own, as large as a 4K display unless SCREEN=WIDTHxHEIGHT says otherwise: at
# 200% the main window alone is 1250 pixels wide.
TALVOREN_DISPLAY_DPI="$dpi" SCREEN="${SCREEN:-3840x2160}" "$here/with-own-display.sh" \
  "$here/wine-run.sh" "$prefix" "$@"
