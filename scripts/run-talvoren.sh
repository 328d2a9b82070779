#!/usr/bin/env bash
# Starts Talvoren.exe under Wine from its run folder BUILD_DIR/run (its run directory: config.ini
# lives there). With DISPLAY set it opens there and runs until closed. Without a display it runs
# on a display of its own, inside Wine's virtual desktop so that frame and caption show, saves a
# screenshot in the run folder once the main window is drawn and the first example draft is opened,
# prints its path and ends the program.
# Usage: scripts/run-talvoren.sh BUILD_DIR
set -euo pipefail
[ $# -ge 1 ] || { echo "usage: $0 BUILD_DIR" >&2; exit 2; }
here="$(cd "$(dirname "$0")" && pwd)"
build="$(cd "$1" && pwd)"
prefix="$build/wineprefix"
run="$build/run"
mkdir -p "$run"
cp "$build/bin/Talvoren.exe" "$run/"
# On first use the run folder gets settings whose draft folder is the example drafts (drive Z: is
# the Linux root under Wine), so that a newcomer sees drafts listed at once. The file is in code
# page 936, as the program's own settings files are.
examples="$(cd "$here/../examples/drafts" && pwd)"
if [ ! -e "$run/config.ini" ]; then
  printf '[读取]\r\n路径=Z:%s\\\r\n' "${examples//\//\\}" | iconv -f UTF-8 -t GBK >"$run/config.ini"
fi
"$here/wine-prefix.sh" "$prefix"
cd "$run"

if [ "${2:-}" != --screenshot ] && [ -n "${DISPLAY:-}" ]; then
  exec "$here/wine-run.sh" "$prefix" Talvoren.exe
fi
if [ "${2:-}" != --screenshot ]; then
  exec "$here/with-own-display.sh" "$here/$(basename "$0")" "$build" --screenshot
fi

shot="$run/screenshot.png"
# shellcheck source=wine-tools.sh
source "$here/wine-tools.sh"
find_wine
trap 'WINEPREFIX="$prefix" "$WINE_SERVER" -k 2>/dev/null || true' EXIT
"$here/wine-run.sh" "$prefix" explorer /desktop=talvoren,1280x800 Talvoren.exe &

grab() { xwd -root -silent | convert xwd:- "png:$1"; }
pixel() { convert "$1" -format "%[pixel:p{$2}]" info:; }
# An area of a grab, given as WIDTHxHEIGHT+LEFT+TOP: how many colours it shows, and a digest of it.
colours() { convert "$1" -crop "$2" +repage -format %k info:; }
area() { convert "$1" -crop "$2" +repage rgb:- | md5sum; }

# Grabs the screen into $grabbed every quarter second until the draft list and the table are as
# in the grab before (nothing is being drawn there; a caret may blink elsewhere) and the check given
# holds; 90 s at most (a loaded machine starts Wine slowly).
grabbed="$run/.shot.png"
settled() {
  local previous="" current
  for _ in $(seq 360); do
    sleep 0.25
    grab "$grabbed" 2>/dev/null || continue
    current="$(area "$grabbed" "$list_rows")$(area "$grabbed" "$table_rows")"
    if [ "$current" = "$previous" ] && "$@"; then return 0; fi
    previous="$current"
  done
  return 1
}

# The draft list stands at the right edge of the 1280 x 800 desktop, the main window (625 x 515)
# moved left of the centre just enough to leave it room; the list's rows, and the start of the
# first one's name, below the header, are here:
list_rows=330x120+925+172
first_draft_row=50x12+930+174
first_draft_x=960
first_draft_y=180
# The upper rows of the subtitle table, where a draft's first subtitles appear.
table_rows=590x100+345+300

# The main window is up when the desktop is drawn (its corner is no longer black) and the screen's
# centre (inside the subtitle table) differs from the desktop; the drafts are listed when the
# first row holds more than the list's background.
drafts_listed() {
  local desktop
  desktop="$(pixel "$grabbed" 5,5)"
  [ "$desktop" != "srgb(0,0,0)" ] && [ "$(pixel "$grabbed" 640,400)" != "$desktop" ] &&
    [ "$(colours "$grabbed" "$first_draft_row")" -gt 1 ]
}
table_changed() { [ "$(area "$grabbed" "$table_rows")" != "$empty_table" ]; }

settled drafts_listed || { echo "the example drafts were not listed within 90 s" >&2; exit 1; }
empty_table="$(area "$grabbed" "$table_rows")"
# Double-clicked as a user does, so that the shot shows a draft's subtitles in the table.
xdotool mousemove "$first_draft_x" "$first_draft_y" click --repeat 2 --delay 100 1
settled table_changed || { echo "the first example draft did not open within 90 s" >&2; exit 1; }
mv "$grabbed" "$shot"
echo "screenshot: $shot"
