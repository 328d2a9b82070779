/*
 * Reads the save's content controls into ExportChoices and checks their stored and typed values.
 * Typed track lists are normalised to plain comma-separated numbers before trackNumbers reads
 * them. Stored values that do not parse fall back to the default item or to an empty box, so a
 * damaged setting never selects a missing item.
 */
#include "desktop/content_choices.h"

#include <algorithm>
#include <charconv>

namespace talvoren {
namespace {

constexpr std::string_view kFullWidthComma = "\uFF0C";
constexpr std::string_view kIdeographicSpace = "\u3000";

std::string_view trimmedBlanks(std::string_view item) {
  for (;;) {
    if (item.starts_with(' ') || item.starts_with('\t')) {
      item.remove_prefix(1);
    } else if (item.starts_with(kIdeographicSpace)) {
      item.remove_prefix(kIdeographicSpace.size());
    } else if (item.ends_with(' ') || item.ends_with('\t')) {
      item.remove_suffix(1);
    } else if (item.ends_with(kIdeographicSpace)) {
      item.remove_suffix(kIdeographicSpace.size());
    } else {
      return item;
    }
  }
}

}  // namespace

std::optional<std::vector<int>> trackBoxNumbers(std::string_view boxText) {
  std::string list;
  for (;;) {
    // npos is the largest size_t, so min picks whichever comma comes first; both being npos means
    // this is the last item.
    const size_t comma = std::min(boxText.find(','), boxText.find(kFullWidthComma));
    list += trimmedBlanks(boxText.substr(0, comma));
    if (comma == std::string_view::npos) break;
    list += ',';
    // Skips the comma actually found, one byte or the three of the full-width one, so "1， 3"
    // becomes "1,3".
    boxText.remove_prefix(comma + (boxText[comma] == ',' ? 1 : kFullWidthComma.size()));
  }
  return trackNumbers(list);
}

ExportChoices exportChoicesOf(int textsItem, std::string_view trackList, int sameTimeItem) {
  ExportChoices choices;
  // Item 0 and any unknown item keep ExportChoices' defaults.
  if (textsItem == 1) choices.texts = TextSelection::captionsOnly;
  if (textsItem == 2) {
    choices.texts = TextSelection::chosenTracks;
    choices.chosenTracks = trackBoxNumbers(trackList).value_or(std::vector<int>{});
  }
  if (sameTimeItem == 1) choices.sameTime = SameTimeTexts::merged;
  if (sameTimeItem == 2) choices.sameTime = SameTimeTexts::byTrack;
  return choices;
}

int storedChoice(std::string_view storedText, int itemCount) {
  int item = 0;
  const char* end = storedText.data() + storedText.size();
  const auto [stop, error] = std::from_chars(storedText.data(), end, item);
  // The whole text must be the number: "2" with 3 items gives 2, while "2x", "-1", "3" or an empty
  // text (from_chars fails on it) give 0.
  if (error != std::errc() || stop != end || item < 0 || item >= itemCount) return 0;
  return item;
}

std::string storedTrackList(std::string_view storedText) {
  if (storedText.empty() || !trackBoxNumbers(storedText)) return {};
  return std::string(storedText);
}

// Text tracks are numbered from 1 in the draft: the highest number a row has is how many there
// are, as far as the rows tell.
std::optional<std::string> trackBoxProblem(std::string_view boxText,
                                           std::span<const SubtitleRow> shownDraftRows) {
  const std::optional<std::vector<int>> tracks = trackBoxNumbers(boxText);
  if (!tracks) return kInvalidTrackListText;
  if (shownDraftRows.empty()) return std::nullopt;
  int count = 0;
  // The count is the highest track number any shown row has; rows on tracks 1, 2 and 5 give 5.
  for (const SubtitleRow& row : shownDraftRows) count = std::max(count, row.track);
  for (const int track : *tracks) {
    if (track > count) {
      return "本草稿有 " + std::to_string(count) + " 个文字轨道，没有轨道 " + std::to_string(track);
    }
  }
  return std::nullopt;
}

}  // namespace talvoren
