#!/usr/bin/env bash
# Runs the Windows build's tests (core tests and program tests) under Wine, on a display of their
# own, in the build folder's private prefix.
# Usage: scripts/test-windows.sh BUILD_DIR
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: $0 BUILD_DIR" >&2; exit 2; }
here="$(cd "$(dirname "$0")" && pwd)"
build="$(cd "$1" && pwd)"
prefix="$build/wineprefix"
"$here/wine-prefix.sh" "$prefix"
# Ends this prefix's Wine processes only: never anything by name.
# shellcheck source=wine-tools.sh
source "$here/wine-tools.sh"
find_wine
trap 'WINEPREFIX="$prefix" "$WINE_SERVER" -k 2>/dev/null || true' EXIT
# The program test that closes the program while a large draft folder is being listed: its 20,000
# drafts are made here, where it takes a moment (under Wine, minutes).
many="$build/many-drafts"
if [ "$(find "$many" -mindepth 1 -maxdepth 1 -type d 2>/dev/null | wc -l)" -ne 20000 ]; then
  rm -rf "$many" && mkdir -p "$many" && (cd "$many" && seq -f '草稿%.0f' 0 19999 | xargs mkdir)
fi
cd "$build"
"$here/with-own-display.sh" "$here/wine-session.sh" "$prefix" ctest --output-on-failure -j 2 --timeout 300
