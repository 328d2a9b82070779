#!/usr/bin/env python3
"""Writes a zip or tar.gz archive whose bytes depend only on the files' names and contents: the
members in name order, every time stamp fixed, no owner or permission from the build machine.

Usage: make-archive.py ARCHIVE ROOT_NAME FILE...
Each FILE goes into the archive as ROOT_NAME/<its base name>.
"""
import gzip
import io
import os
import sys
import tarfile
import zipfile

FIXED_ZIP_TIME = (1980, 1, 1, 0, 0, 0)  # the earliest a zip can say
FIXED_TAR_TIME = 0


def is_executable(path):
    return os.access(path, os.X_OK) and not path.endswith((".txt", ".md"))


def write_zip(archive, members):
    with zipfile.ZipFile(archive, "w") as out:
        for name, path in members:
            info = zipfile.ZipInfo(name, FIXED_ZIP_TIME)
            info.compress_type = zipfile.ZIP_DEFLATED
            info.create_system = 0  # MS-DOS: no Unix permissions in the entry
            with open(path, "rb") as source:
                out.writestr(info, source.read(), compresslevel=9)


def write_tar_gz(archive, members):
    raw = io.BytesIO()
    with tarfile.open(fileobj=raw, mode="w", format=tarfile.USTAR_FORMAT) as out:
        for name, path in members:
            info = tarfile.TarInfo(name)
            info.size = os.path.getsize(path)
            info.mtime = FIXED_TAR_TIME
            info.mode = 0o755 if is_executable(path) else 0o644
            info.uid = info.gid = 0
            info.uname = info.gname = "root"
            with open(path, "rb") as source:
                out.addfile(info, source)
    with open(archive, "wb") as target:
        # mtime=0 and no file name: gzip's header then holds nothing of this run.
        with gzip.GzipFile(filename="", mode="wb", fileobj=target, mtime=0, compresslevel=9) as gz:
            gz.write(raw.getvalue())


def main(argv):
    if len(argv) < 4:
        print(__doc__, file=sys.stderr)
        return 2
    archive, root, files = argv[1], argv[2], argv[3:]
    members = sorted((f"{root}/{os.path.basename(path)}", path) for path in files)
    if archive.endswith(".zip"):
        write_zip(archive, members)
    elif archive.endswith(".tar.gz"):
        write_tar_gz(archive, members)
    else:
        print(f"make-archive: unknown archive kind: {archive}", file=sys.stderr)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
