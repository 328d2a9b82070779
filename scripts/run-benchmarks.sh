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
# The Windows benchmarks run under Wine when the Windows build has been made beside the bench
# build (make windows).
windows="$(dirname "$build")/windows"
here="$(cd "$(dirname "$0")" && pwd)"
wine_prefix_ready() {
  [ -n "${prefix:-}" ] && return
  prefix="$(cd "$windows" && pwd)/wineprefix"
  "$here/wine-prefix.sh" "$prefix"
  # shellcheck source=wine-tools.sh
  source "$here/wine-tools.sh"
  find_wine
  trap 'WINEPREFIX="$prefix" "$WINE_SERVER" -k 2>/dev/null || true' EXIT
}
# The subtitle table, from the double-click to the painted table.
fill="$windows/bin/draft_table_fill_bench.exe"
if [ -f "$fill" ]; then
  wine_prefix_ready
  for subtitles in 10000 100000; do
    echo "== draft_table_fill_bench $subtitles (under Wine)"
    "$here/with-own-display.sh" "$here/wine-run.sh" "$prefix" "$fill" "$subtitles" 7
  done
  # The same draft carrying a thousand kept corrections.
  echo "== draft_table_fill_bench 10000 with 1000 corrections (under Wine)"
  "$here/with-own-display.sh" "$here/wine-run.sh" "$prefix" "$fill" 10000 7 1000
fi
# The draft list: a folder of 5,000 drafts listed, and 500 saved as one batch. The
# folders are made here, from Linux, where that is quick.
list_bench="$windows/bin/draft_list_bench.exe"
if [ -f "$list_bench" ]; then
  wine_prefix_ready
  fixtures="$(cd "$windows" && pwd)/bench-drafts"
  for count in 5000 500; do
    [ -d "$fixtures/$count" ] || python3 "$here/../bench/draft_folder_generator.py" "$fixtures/$count" "$count"
  done
  echo "== draft_list_bench (under Wine)"
  "$here/with-own-display.sh" "$here/wine-run.sh" "$prefix" "$list_bench" "Z:$fixtures/5000" "Z:$fixtures/500"
fi
