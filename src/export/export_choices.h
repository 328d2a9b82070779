#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "drafts/subtitle_row.h"

namespace talvoren {

// Which of the draft's texts are saved.
enum class TextSelection {
  all,           // every text
  captionsOnly,  // only the rows whose kind is caption
  chosenTracks,  // only the rows of the chosen text tracks
};

// What becomes of texts that stand at the same time on different tracks.
enum class SameTimeTexts {
  separate,  // each its own cue
  merged,    // one cue, one line per track in track order
  byTrack,   // one file per text track
};

// The choices of what a save holds, the same in the program and the extractor. The defaults keep
// every row as it is.
struct ExportChoices {
  TextSelection texts = TextSelection::all;
  std::vector<int> chosenTracks;  // for TextSelection::chosenTracks: text track numbers
  SameTimeTexts sameTime = SameTimeTexts::separate;
  bool operator==(const ExportChoices&) const = default;
};

// The rows the choices keep, in their order. Merged, rows of different text tracks whose start
// and end are both equal to the microsecond become one row at the place of the first of them:
// its text their texts, one line each (joined by "\n") in the order of their tracks; its track the
// first of those, its kind caption when every line is one. Two rows of one track never share a
// row, and a row without a text track stays alone. A merged row has no word timings.
std::vector<SubtitleRow> chosenRows(std::span<const SubtitleRow> rows,
                                    const ExportChoices& choices);

// The rows of chosenRows as indexes into `rows`: for each, the rows it is made of, one per line
// in line order (one for a row that is not merged).
using RowMembers = std::vector<std::size_t>;
std::vector<RowMembers> chosenRowMembers(std::span<const SubtitleRow> rows,
                                         const ExportChoices& choices);

// The row chosenRows makes of its members (see chosenRowMembers).
SubtitleRow rowOfMembers(std::span<const SubtitleRow> rows, const RowMembers& members);

// The text track numbers of a list such as "1,3": positive whole numbers parted by commas,
// each at most a million; nothing for any other text.
std::optional<std::vector<int>> trackNumbers(std::string_view list);

// One output file's rows: track 0 for the one file of a save, else the text track whose file it
// is (with one file per text track).
struct ExportPart {
  int track = 0;
  std::vector<SubtitleRow> rows;
};

// The files a save writes: the one file of chosenRows, or with one file per text track, a file
// for each text track that keeps a row, in track order (rows without a text track are in none).
std::vector<ExportPart> exportParts(std::span<const SubtitleRow> rows,
                                    const ExportChoices& choices);

// The rows of every part of exportParts one after the other, as indexes into `rows`: each a row
// of its own.
std::vector<std::size_t> exportPartMembers(std::span<const SubtitleRow> rows,
                                           const ExportChoices& choices);

// A part's file name: "NAME.EXT" for the one file, "NAME.trackN.EXT" for track N's.
std::string partFileName(std::string_view draftName, int track, std::string_view extension);

}  // namespace talvoren
