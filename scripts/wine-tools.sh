# Sourced by the scripts that run Wine: find_wine sets WINE_LOADER (the 64-bit loader) and
# WINE_SERVER (its server) from what this system has installed, and fails when there is none.
# Debian keeps both in /usr/lib/wine, off the path; other systems put wine64 or wine on the path.
find_wine() {
  local candidate folder
  WINE_LOADER=""
  for candidate in "$(command -v wine64 2>/dev/null)" /usr/lib/wine/wine64 \
                   "$(command -v wine 2>/dev/null)" /usr/lib/wine/wine; do
    if [ -n "$candidate" ] && [ -x "$candidate" ]; then WINE_LOADER="$candidate"; break; fi
  done
  [ -n "$WINE_LOADER" ] || return 1
  WINE_SERVER=""
  # The server that belongs to the loader stands beside it (the loader itself may be a link).
  for folder in "$(dirname "$WINE_LOADER")" "$(dirname "$(readlink -f "$WINE_LOADER")")"; do
    if [ -x "$folder/wineserver" ]; then WINE_SERVER="$folder/wineserver"; break; fi
  done
  [ -n "$WINE_SERVER" ] || WINE_SERVER="$(command -v wineserver 2>/dev/null)" || return 1
  export WINE_LOADER WINE_SERVER
}
