#!/usr/bin/env bash
# Packs the Windows release zip from the programs in BIN_DIR into PACKAGE_DIR, as the release does,
# and takes Talvoren.exe out of it into PROGRAM_DIR, emptied first: the program as a user has it
# after unpacking, with nothing beside it.
# Usage: scripts/program-from-zip.sh BIN_DIR PACKAGE_DIR PROGRAM_DIR
set -euo pipefail
[ $# -eq 3 ] || { echo "usage: $0 BIN_DIR PACKAGE_DIR PROGRAM_DIR" >&2; exit 2; }
here="$(cd "$(dirname "$0")" && pwd)"
zip="$("$here/package-windows.sh" "$1" "$2")"
rm -rf "$3" && mkdir -p "$3"
python3 - "$zip" "$3" <<'PYTHON'
import os, sys, zipfile
archive, folder = sys.argv[1], sys.argv[2]
with zipfile.ZipFile(archive) as source:
    found = [name for name in source.namelist() if name.rsplit("/", 1)[-1] == "Talvoren.exe"]
    if len(found) != 1:
        sys.exit(f"program-from-zip: {archive} holds {len(found)} Talvoren.exe")
    with source.open(found[0]) as member, open(os.path.join(folder, "Talvoren.exe"), "wb") as out:
        out.write(member.read())
PYTHON
echo "program-from-zip: $3/Talvoren.exe from $zip"
