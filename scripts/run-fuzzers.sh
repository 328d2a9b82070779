#!/usr/bin/env bash
# Runs every libFuzzer target of a fuzz build for a fixed time each, seeded from its corpus list.
# The targets run side by side, one a core: each is one process, so together they take the time of
# one.
# Usage: scripts/run-fuzzers.sh BUILD_DIR SECONDS
set -euo pipefail
build=$1
seconds=$2
root=$(cd "$(dirname "$0")/.." && pwd)
shopt -s nullglob

# Starts one target in the background; its output goes to its work folder's log.
start_fuzzer() {
  local target=$1 name work dir
  name=$(basename "$target")
  work="$build/fuzz-work/$name"
  mkdir -p "$work/corpus" "$work/artifacts"
  local seeds=() dict=()
  # A target's seed folders are listed one a line in fuzz/NAME.seeds, absolute or relative to the
  # project root (so ../shared/corpus/... reaches the shared corpus); missing folders are skipped.
  if [ -f "$root/fuzz/$name.seeds" ]; then
    while IFS= read -r dir || [ -n "$dir" ]; do
      [ -n "$dir" ] && [ "${dir#\#}" = "$dir" ] || continue
      [ "${dir#/}" != "$dir" ] || dir="$root/$dir"
      if [ -d "$dir" ]; then seeds+=("$dir"); else echo "fuzz: $name: no seed folder $dir, skipped"; fi
    done < "$root/fuzz/$name.seeds"
  fi
  # A target's dictionary, when it has one, is fuzz/NAME.dict.
  [ -f "$root/fuzz/$name.dict" ] && dict=(-dict="$root/fuzz/$name.dict")
  echo "fuzz: $name for ${seconds}s"
  "$target" "${dict[@]}" -max_total_time="$seconds" -rss_limit_mb=4096 -print_final_stats=1 \
    -artifact_prefix="$work/artifacts/" "$work/corpus" "${seeds[@]}" 2>"$work/log" &
  pids+=($!)
  names+=("$name")
}

pids=()
names=()
for target in "$build"/fuzz/fuzz_*; do
  [ -x "$target" ] && start_fuzzer "$target"
done
# Every run is waited for and reported, the failed ones with the end of their log.
failed=0
for i in "${!pids[@]}"; do
  log="$build/fuzz-work/${names[i]}/log"
  if wait "${pids[i]}"; then
    echo "fuzz: ${names[i]}:"
    grep -aE '^(stat::number_of_executed_units|Done)' "$log" || true
  else
    tail -n 60 "$log"
    echo "fuzz: ${names[i]} FAILED"
    failed=1
  fi
done
exit "$failed"
