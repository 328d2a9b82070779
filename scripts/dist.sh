#!/usr/bin/env bash
# Builds the release archives into dist/:
#   Talvoren-<version>-windows-x64.zip          Talvoren.exe, talvoren-extract.exe, README.txt, LICENSE.txt
#   talvoren-extract-<version>-linux-x64.tar.gz  the command-line extractor for Linux, README.txt, LICENSE
#   SHA256SUMS
# The same sources give the same bytes: builds carry no time stamps or build paths, and the
# archives fix member order and times.
# Usage: scripts/dist.sh [BUILD_DIR]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
# Absolute: the archives are written from inside dist/.
build="$(realpath -m "${1:-$root/build}")"
jobs="$(nproc)"
version="$(sed -n 's/^project(Talvoren VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")"
[ -n "$version" ] || { echo "dist: no project version in CMakeLists.txt" >&2; exit 1; }

"$root/scripts/setup.sh" dist

release=(-DCMAKE_BUILD_TYPE=Release -DTALVOREN_TESTS=OFF)
cmake -S "$root" -B "$build/dist-windows" "${release[@]}" \
      -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" >/dev/null
cmake --build "$build/dist-windows" -j "$jobs" --target Talvoren talvoren-extract
# Natively: the extractor links statically on Linux, so that it needs nothing installed where it
# runs.
cmake -S "$root" -B "$build/dist-linux" "${release[@]}" >/dev/null
cmake --build "$build/dist-linux" -j "$jobs" --target talvoren-extract

stage="$build/dist-stage"
rm -rf "$stage" && mkdir -p "$stage/linux"
cp "$build/dist-linux/bin/talvoren-extract" "$stage/linux/"
cp "$root/LICENSE" "$stage/linux/LICENSE"
cp "$root/packaging/README-extract.txt" "$stage/linux/README.txt"
strip "$stage/linux/talvoren-extract"

mkdir -p "$root/dist"
cd "$root/dist"
windows_zip="Talvoren-$version-windows-x64.zip"
linux_tar="talvoren-extract-$version-linux-x64.tar.gz"
rm -f "$windows_zip" "$linux_tar" SHA256SUMS
"$root/scripts/package-windows.sh" "$build/dist-windows/bin" "$root/dist" >/dev/null
python3 "$root/scripts/make-archive.py" "$linux_tar" "talvoren-extract-$version" "$stage"/linux/*
sha256sum "$windows_zip" "$linux_tar" >SHA256SUMS
cat SHA256SUMS
echo "dist: $root/dist"
