#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace talvoren {

// What a row's text is in the draft: a caption when its text material is of the type "subtitle"
// (recognised or imported captions), a text otherwise (titles, stickers, watermarks).
enum class RowKind : uint8_t { text, caption };

// A word of a caption with its time, in microseconds from the start of its row.
struct TimedWord {
  std::string text;
  int64_t start = 0;
  int64_t end = 0;
  bool operator==(const TimedWord&) const = default;
};

// One row of the subtitle table.
struct SubtitleRow {
  std::string timeRange;  // HH:MM:SS,mmm --> HH:MM:SS,mmm
  std::string text;
  // Where the row comes from, as the draft was read: its time range in whole microseconds, the
  // number of its text track (the draft's tracks of type "text" counted 1, 2, 3 in their order;
  // 0 for a text with no segment or with one on another kind of track) and its kind.
  int64_t start = 0;
  int64_t end = 0;
  int track = 0;
  RowKind kind = RowKind::text;
  // Which subtitle of the draft the row is, as the draft names it: its segment's "id" (empty
  // without a segment) and its text material's "id", or for a material without one its place
  // among the materials. These stay while the editor moves, retimes or rewords the subtitle.
  std::string segmentId = {};
  std::string materialId = {};
  uint32_t materialPlace = 0;
  // A caption's words with their times, when the draft has them and every one falls inside the
  // row's time range (see placedWords); none otherwise.
  std::vector<TimedWord> timedWords = {};
  bool operator==(const SubtitleRow&) const = default;
};

}  // namespace talvoren
