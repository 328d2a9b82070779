#!/usr/bin/env bash
# Runs every benchmark program (*_bench) of a bench build, one after the other, from its folder.
# Usage: scripts/run-benchmarks.sh BUILD_DIR
set -euo pipefail
build=$1
shopt -s nullglob
for program in "$build"/bench/*_bench; do
  [ -x "$program" ] || continue
  echo "== $(basename "$program")"
  (cd "$build/bench" && "./$(basename "$program")")
done
# The subtitle table under Wine, from the double-click to the painted table, when the Windows
# build has been made beside the bench build (make windows).
windows="$(dirname "$build")/windows"
fill="$windows/bin/draft_table_fill_bench.exe"
if [ -f "$fill" ]; then
  here="$(cd "$(dirname "$0")" && pwd)"
  prefix="$(cd "$windows" && pwd)/wineprefix"
  "$here/wine-prefix.sh" "$prefix"
  trap 'WINEPREFIX="$prefix" /usr/lib/wine/wineserver -k 2>/dev/null || true' EXIT
  for subtitles in 10000 100000; do
    echo "== draft_table_fill_bench $subtitles (under Wine)"
    "$here/with-own-display.sh" "$here/wine-run.sh" "$prefix" "$fill" "$subtitles" 7
  done
fi
