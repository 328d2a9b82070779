#!/usr/bin/env python3
"""Makes a draft folder of COUNT small drafts, each with a draft_content.json of a few subtitles,
their times one minute apart (draft 0 the oldest), for the draft list benchmark. Made from Linux:
making many entries in one folder from inside Wine takes far longer.
Usage: draft_folder_generator.py FOLDER COUNT"""
import os
import sys


def draft(index):
    texts = [f"草稿 {index} 第 {k} 句" for k in range(3)]
    materials = ",".join('{"content":"%s"}' % t for t in texts)
    segments = ",".join(
        '{"target_timerange":{"start":%d,"duration":1500000}}' % (k * 1500000) for k in range(3))
    return ('{"materials":{"texts":[%s]},"tracks":[{"segments":[]},{"segments":[%s]}]}'
            % (materials, segments))


def main():
    folder, count = sys.argv[1], int(sys.argv[2])
    os.makedirs(folder, exist_ok=True)
    start = 1_780_000_000
    for index in range(count):
        # Named by date as the editor names them, in an order other than their times.
        path = os.path.join(folder, f"{index % 12 + 1}月{index % 28 + 1}日 {index}")
        os.makedirs(path, exist_ok=True)
        file = os.path.join(path, "draft_content.json")
        with open(file, "w", encoding="utf-8") as out:
            out.write(draft(index))
        os.utime(file, (start + 60 * index, start + 60 * index))


if __name__ == "__main__":
    main()
