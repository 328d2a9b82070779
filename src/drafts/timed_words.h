#pragma once

#include <cstdint>
#include <vector>

#include "drafts/draft_facts.h"
#include "drafts/subtitle_row.h"

namespace talvoren {

// A caption's word timings placed in its row, which lasts `duration` microseconds. The list form
// counts milliseconds from the caption's start. The form of parallel arrays counts milliseconds on
// the clock of the media that was recognised, which the draft does not tie to the timeline; the
// editor starts such a caption at its first word, so that word is placed at the row's start.
// Every word must then lie inside the row, in order (each starts no earlier than the one before
// and ends no earlier than it starts); the row's end is taken to the whole millisecond above, the
// precision of the words' times. Otherwise, or without words, the row has none.
std::vector<TimedWord> placedWords(const TextMaterialFacts& material, int64_t duration);

}  // namespace talvoren
