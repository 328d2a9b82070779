#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "drafts/subtitle_row.h"
#include "export/export_choices.h"

namespace talvoren {

// The save's content choices as the program's controls hold them: the item of the texts list
// (every text, captions only, chosen tracks), the chosen tracks' box ("1,3") and the item of the
// same-time list (separate, merged, one file per track).

// The track box's numbers: a list of track numbers as trackNumbers reads it, each number with
// blanks before and after it if the user typed them ("1, 3", " 2 "), the full-width comma of a
// Chinese keyboard as a comma; nothing for any other text.
std::optional<std::vector<int>> trackBoxNumbers(std::string_view boxText);

// The choices the controls make. Any other item is the default; a track box that is no list of
// track numbers chooses no track.
ExportChoices exportChoicesOf(int textsItem, std::string_view trackList, int sameTimeItem);

// The item a stored list choice selects at start: the stored text when it is exactly the index
// of an item, the first item (the default) for anything else.
int storedChoice(std::string_view storedText, int itemCount);

// The track box's text at start: as stored when it is a list of track numbers or empty; empty
// for anything else.
std::string storedTrackList(std::string_view storedText);

inline constexpr char kInvalidTrackListText[] = "轨道号无效";
// What is wrong with the track box for the draft whose rows are shown: not a list of track
// numbers (kInvalidTrackListText), or a number past the draft's text tracks, the first such
// ("本草稿有 5 个文字轨道，没有轨道 99"). Nothing when the box is right, and no count is checked
// while no draft's rows are shown.
std::optional<std::string> trackBoxProblem(std::string_view boxText,
                                           std::span<const SubtitleRow> shownDraftRows);

}  // namespace talvoren
