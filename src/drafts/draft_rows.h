#pragma once

#include <vector>

#include "drafts/draft_facts.h"
#include "drafts/subtitle_row.h"

namespace talvoren {

// The rows of a draft, one per text material:
// - its segment is the first, in track order, that names the material's id; a material that no
//   segment names takes segment k of the second track (k its place in the materials) when that
//   segment names no material, as drafts written before materials had ids keep them; otherwise
//   it has no segment and its time range is 00:00:00,000 --> 00:00:00,000;
// - its words are the material's;
// - its text track is that of its segment, its kind and timed words the material's (see
//   SubtitleRow);
// - rows with a segment come in the order of the segments' starts, rows of equal start in the
//   order of their materials, then the rows without a segment in the order of their materials.
// The facts are taken: their words move into the rows.
std::vector<SubtitleRow> subtitleRows(DraftFacts facts);

}  // namespace talvoren
