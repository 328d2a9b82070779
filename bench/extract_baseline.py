#!/usr/bin/env python3
"""The yardstick a user would write: one draft folder to a SubRip file with the json module.

Usage: extract_baseline.py DRAFT_FOLDER OUTPUT_FILE

The same job as talvoren-extract: the rows of "materials.texts" with the time range of the
segment that names each material (else the k-th segment of the second track), the words out of
rich-text JSON or style markup, and the file as UTF-8 with a byte-order mark and CR LF.
"""
import json
import os
import re
import sys

MARKUP_TAG = re.compile(r"<[^>]*>")


def words(content):
    stripped = content.strip(" \t\r\n")
    if stripped.startswith("{") and stripped.endswith("}"):
        try:
            value = json.loads(content)
        except ValueError:
            value = None
        if isinstance(value, dict) and isinstance(value.get("text"), str):
            return value["text"]
    if content.startswith("<") and content.endswith(">"):
        text = MARKUP_TAG.sub("", content)
        if len(text) >= 2 and text[0] == "[" and text[-1] == "]":
            text = text[1:-1]
        return text
    return content


def stamp(microseconds):
    milliseconds = int(microseconds) // 1000
    seconds = milliseconds // 1000
    return "%02d:%02d:%02d,%03d" % (
        seconds // 3600, seconds % 3600 // 60, seconds % 60, milliseconds % 1000)


def main(folder, output):
    with open(os.path.join(folder, "draft_content.json"), encoding="utf-8") as draft_file:
        draft = json.load(draft_file)
    tracks = draft.get("tracks") or []
    by_material = {}
    for track in tracks:
        for segment in track.get("segments") or []:
            by_material.setdefault(str(segment.get("material_id", "")), segment)
    second = tracks[1].get("segments") or [] if len(tracks) > 1 else []
    entries = []
    for k, material in enumerate(draft.get("materials", {}).get("texts") or []):
        segment = by_material.get(str(material.get("id", ""))) or (
            second[k] if k < len(second) else {})
        timerange = segment.get("target_timerange") or {}
        start = timerange.get("start", 0)
        end = start + timerange.get("duration", 0)
        entries.append("%d\r\n%s --> %s\r\n%s" % (
            k + 1, stamp(start), stamp(end), words(material.get("content", ""))))
    with open(output, "w", encoding="utf-8", newline="") as out:
        out.write("\ufeff" + "\r\n\r\n".join(entries))


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
