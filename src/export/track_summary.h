#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "drafts/subtitle_row.h"

namespace talvoren {

// What a text track holds, so that a user can choose among them.
struct TrackSummary {
  int track = 0;  // 0: the rows without a text track
  std::size_t rows = 0;
  std::size_t captions = 0;
  std::size_t texts = 0;
  // The words of its first row, its lines joined by spaces, cut after kFirstWordsLength
  // characters with "…".
  std::string firstWords;
};

inline constexpr std::size_t kFirstWordsLength = 40;

// One summary per text track that has rows, in track order, then one for the rows without a
// track when there are any.
std::vector<TrackSummary> trackSummaries(std::span<const SubtitleRow> rows);

}  // namespace talvoren
