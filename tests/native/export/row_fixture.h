#pragma once

#include <cstdint>
#include <string>

#include "drafts/subtitle_row.h"

namespace talvoren::test {

// A row as the draft reading makes it, its time range text made of its times.
inline SubtitleRow rowAt(int64_t start, int64_t end, std::string text, int track = 1,
                         RowKind kind = RowKind::caption) {
  SubtitleRow out;
  out.timeRange = std::to_string(start) + "-" + std::to_string(end);
  out.text = std::move(text);
  out.start = start;
  out.end = end;
  out.track = track;
  out.kind = kind;
  return out;
}

}  // namespace talvoren::test
