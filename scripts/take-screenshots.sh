#!/usr/bin/env bash
# Takes the README's pictures again from the program as it is now: docs/screenshot.png and the
# pictures in docs/screenshots. The windows are put into each scene by screenshot_scenes.exe (the
# program's own windows, in Wine's virtual desktop so that frame and caption show) and grabbed
# from the screen, cut to the two windows and reduced to 64 colours with nothing but the pixels,
# so that they stay small in the repository and the same program gives the same files. The
# drafts shown are the example drafts, a few that cannot be read, and a two-language draft of the
# shared corpus, all with fixed times.
# Usage: scripts/take-screenshots.sh BUILD_DIR   (the Windows build folder, after make windows)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/.." && pwd)"

# One run of the scenes at one display scale, on a display of its own: prints nothing, writes
# each scene's picture as SHOTS/NAME.png.
if [ "${1:-}" = --inside ]; then
  prefix="$2" run="$3" drafts="$4" scenes="$5" shots="$6"
  # shellcheck source=wine-tools.sh
  source "$here/wine-tools.sh"
  find_wine
  trap 'WINEPREFIX="$prefix" "$WINE_SERVER" -k 2>/dev/null || true' EXIT
  grabbed="$shots/.grab.xwd"
  # Grabs until two grabs in a row are the same: the screen shows what was drawn. The grabs are
  # compared as the screen gave them (a PNG would carry the time it was made).
  settled() {
    local previous="" current
    for _ in $(seq 120); do
      xwd -root -silent >"$grabbed"
      current="$(md5sum <"$grabbed")"
      [ "$current" = "$previous" ] && return 0
      previous="$current"
      sleep 0.25
    done
    return 1
  }
  coproc scenes_run { cd "$run" && "$here/wine-run.sh" "$prefix" screenshot_scenes.exe \
                        "Z:${drafts//\//\\}" "$scenes" 2>"$shots/.scenes.log"; }
  scenes_pid="$scenes_run_PID"
  while read -r name left top right bottom <&"${scenes_run[0]}"; do
    bottom="${bottom%$'\r'}"  # a line of the Windows program ends in CR LF
    [[ "$bottom" =~ ^[0-9]+$ ]] || { echo "screenshot_scenes said: $name $left $top $right $bottom" >&2; exit 1; }
    settled || { echo "take-screenshots: the screen did not settle for $name" >&2; exit 1; }
    convert "xwd:$grabbed" -crop "$((right - left))x$((bottom - top))+$left+$top" +repage +dither \
            -colors 64 -strip -define png:compression-level=9 "PNG8:$shots/$name.png"
    echo >&"${scenes_run[1]}"
  done
  wait "$scenes_pid" || { cat "$shots/.scenes.log" >&2; exit 1; }
  exit
fi

[ $# -eq 1 ] || { echo "usage: $0 BUILD_DIR" >&2; exit 2; }
build="$(cd "$1" && pwd)"
corpus="$root/../shared/corpus/drafts"
bilingual=jianying-v110-lv5.9-emoji-five-text-tracks
[ -d "$corpus/$bilingual" ] || { echo "take-screenshots: no corpus draft $corpus/$bilingual" >&2; exit 1; }
work="$build/screenshots"
rm -rf "$work"
mkdir -p "$work/run" "$work/shots"
cp "$build/bin/screenshot_scenes.exe" "$work/run/"

# The drafts, and their times: the list shows the newest first, and its time column. Their
# folder, shown in the pictures, is the same on every machine.
drafts=/tmp/talvoren-screenshots/草稿
rm -rf "$drafts"
mkdir -p "$drafts"
cp -r "$root/examples/drafts/." "$drafts/"
cp -r "$corpus/$bilingual" "$drafts/"
mkdir -p "$drafts/旧草稿" "$drafts/3月13日" "$drafts/3月12日"
printf '不是JSON' >"$drafts/旧草稿/draft_content.json"
printf '%05000d==' 0 | tr 0 Q >"$drafts/3月12日/draft_content.json"
dated() { find "$drafts/$1" -depth -exec touch -d "$2" {} +; }
dated 做一碗面 "2026-03-15 20:10"
dated 周末爬山 "2026-03-14 09:30"
dated 3月13日 "2026-03-13 18:00"
dated 3月12日 "2026-03-12 18:00"
dated "$bilingual" "2026-03-10 08:00"
dated 旧草稿 "2025-06-01 12:00"
dated 旧版草稿 "2024-05-01 12:00"

# A prefix of its own, whose programs open in a virtual desktop of the given size and scale.
prefix="$build/wineprefix-shots"
"$here/wine-prefix.sh" "$prefix"
# shellcheck source=wine-tools.sh
source "$here/wine-tools.sh"
find_wine
shoot() {  # DPI DESKTOP_SIZE SCENES
  "$here/wine-run.sh" "$prefix" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD \
    /d "$1" /f >/dev/null
  "$here/wine-run.sh" "$prefix" reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d shots /f \
    >/dev/null
  "$here/wine-run.sh" "$prefix" reg add 'HKCU\Software\Wine\Explorer\Desktops' /v shots \
    /d "$2" /f >/dev/null
  # The scale and the desktop are read when the server starts: the next run meets a new one.
  WINEPREFIX="$prefix" "$WINE_SERVER" -w
  rm -f "$work/run/config.ini"
  SCREEN="$2" "$here/with-own-display.sh" "$0" --inside "$prefix" "$work/run" "$drafts" "$3" \
    "$work/shots"
}
shoot 96 1280x800 all
shoot 144 1920x1200 scales
mv "$work/shots/read.png" "$work/shots/dpi144-read.png"
mv "$work/shots/save.png" "$work/shots/dpi144-save.png"
shoot 192 2560x1600 scales
mv "$work/shots/read.png" "$work/shots/dpi192-read.png"
mv "$work/shots/save.png" "$work/shots/dpi192-save.png"

mkdir -p "$root/docs/screenshots"
mv "$work/shots/screenshot.png" "$root/docs/screenshot.png"
mv "$work/shots/"*.png "$root/docs/screenshots/"
for picture in "$root/docs/screenshot.png" "$root/docs/screenshots/"*.png; do
  echo "${picture#"$root/"}: $(stat -c %s "$picture") bytes"
done
