#!/usr/bin/env bash
# Writes the Windows release zip, Talvoren-<version>-windows-x64.zip, into OUT_DIR from the
# programs in BIN_DIR: Talvoren.exe, talvoren-extract.exe, README.txt and LICENSE.txt, under one
# folder named for the version. Prints the zip's path.
# Usage: scripts/package-windows.sh BIN_DIR OUT_DIR
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: $0 BIN_DIR OUT_DIR" >&2; exit 2; }
root="$(cd "$(dirname "$0")/.." && pwd)"
bin="$1"
out="$2"
version="$(sed -n 's/^project(Talvoren VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")"
[ -n "$version" ] || { echo "package-windows: no project version in CMakeLists.txt" >&2; exit 1; }

mkdir -p "$out"
stage="$(mktemp -d)"
trap 'rm -rf "$stage"' EXIT
# Notepad shows a UTF-8 text without a byte-order mark as the ANSI code page: the mark goes first,
# and Windows line breaks.
text_for_windows() { { printf '\xEF\xBB\xBF'; sed 's/$/\r/' "$1"; } >"$2"; }
text_for_windows "$root/packaging/README.txt" "$stage/README.txt"
text_for_windows "$root/LICENSE" "$stage/LICENSE.txt"
cp "$bin/Talvoren.exe" "$bin/talvoren-extract.exe" "$stage/"

zip="$out/Talvoren-$version-windows-x64.zip"
rm -f "$zip"
python3 "$root/scripts/make-archive.py" "$zip" "Talvoren-$version" "$stage"/*
echo "$zip"
