#!/usr/bin/env bash
# Installs the Debian packages that a command needs, and nothing when all are there. Package names
# are those that every supported release has; what differs between releases (the version in the
# name of clang's runtime, where Wine keeps its programs) is found from the installed system.
# Usage: scripts/setup.sh native|fuzz|windows|run|bench|dist|all
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"

# ffmpeg: the native tests read every subtitle file back with its readers.
native_packages=(make cmake g++ googletest ffmpeg)
# The fuzz targets are built with clang; its sanitizer and libFuzzer runtime comes in a package
# whose name carries clang's version, looked up below.
fuzz_packages=(clang)
# What the program needs under Wine: the cross compiler, Wine, a display server for headless runs,
# xdotool for a user's mouse and keys, and fonts with Chinese glyphs and caption buttons.
wine_packages=(make cmake g++-mingw-w64-x86-64-posix wine xvfb xauth xdotool fonts-wqy-microhei
               fonts-wine)
# Running it, or taking the README's pictures, also grabs the screen and writes a picture.
run_packages=("${wine_packages[@]}" x11-apps imagemagick)
# The Windows tests also unpack and run the release zip, which a Python script packs.
windows_packages=("${wine_packages[@]}" googletest python3)
# The benchmark's yardsticks only: a Python to run the baseline script, simdjson for the
# parse-only process. make test never needs them.
bench_packages=(python3 libsimdjson-dev)
# The release archives are written by a Python script; binutils gives strip.
dist_packages=(python3 binutils)

usage() { echo "usage: $0 native|fuzz|windows|run|bench|dist|all" >&2; exit 2; }
command="${1:-all}"
case "$command" in
  native) wanted=("${native_packages[@]}") ;;
  fuzz) wanted=("${native_packages[@]}" "${fuzz_packages[@]}") ;;
  windows) wanted=("${windows_packages[@]}") ;;
  run) wanted=("${run_packages[@]}") ;;
  bench) wanted=("${native_packages[@]}" "${bench_packages[@]}") ;;
  dist) wanted=("${native_packages[@]}" "${run_packages[@]}" "${dist_packages[@]}") ;;
  all) wanted=("${native_packages[@]}" "${fuzz_packages[@]}" "${windows_packages[@]}") ;;
  *) usage ;;
esac
case "$command" in fuzz | all) wants_fuzz=1 ;; *) wants_fuzz=0 ;; esac
case "$command" in windows | run | dist | all) wants_wine=1 ;; *) wants_wine=0 ;; esac

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }
updated=0
install() {
  echo "setup: installing $*"
  export DEBIAN_FRONTEND=noninteractive
  if [ "$updated" -eq 0 ]; then "${sudo_cmd[@]}" apt-get update -qq; updated=1; fi
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "$@" >/dev/null
}

# Wine takes its code page from the Linux locale: without zh_CN.UTF-8 the program would see
# code page 1252 instead of 936.
has_zh_locale() { locale -a 2>/dev/null | grep -qi '^zh_CN\.utf-\?8$'; }
[ "$wants_wine" -eq 0 ] || has_zh_locale || wanted+=(locales)

missing=()
declare -A seen=()
for package in "${wanted[@]}"; do
  [ -z "${seen[$package]:-}" ] || continue
  seen[$package]=1
  installed "$package" || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] || install "${missing[@]}"

if [ "$wants_wine" -eq 1 ] && ! has_zh_locale; then
  echo "setup: generating the zh_CN.UTF-8 locale"
  "${sudo_cmd[@]}" localedef -i zh_CN -f UTF-8 zh_CN.UTF-8
fi

# clang's runtime libraries (libFuzzer, the sanitizers) live under its resource folder; Debian
# ships them in libclang-rt-N-dev, N being clang's major version.
has_fuzz_runtime() {
  find "$(clang -print-resource-dir)/lib" -name 'libclang_rt.fuzzer*.a' 2>/dev/null | grep -q .
}
if [ "$wants_fuzz" -eq 1 ] && ! has_fuzz_runtime; then
  runtime="libclang-rt-$(clang -dumpversion | cut -d. -f1)-dev"
  apt-cache show "$runtime" >/dev/null 2>&1 || install_failed=1
  [ "${install_failed:-0}" -eq 1 ] || install "$runtime"
  has_fuzz_runtime || {
    echo "setup: clang $(clang -dumpversion) has no libFuzzer runtime and this release has no $runtime; install clang's runtime libraries for that version" >&2
    exit 1
  }
fi

if [ "$wants_wine" -eq 1 ]; then
  # shellcheck source=wine-tools.sh
  source "$here/wine-tools.sh"
  find_wine || {
    echo "setup: the wine package installed no Wine loader (wine64 or wine) nor wineserver; install this release's 64-bit Wine" >&2
    exit 1
  }
fi
