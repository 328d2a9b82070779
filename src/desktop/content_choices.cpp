#include "desktop/content_choices.h"

#include <charconv>

namespace talvoren {

ExportChoices exportChoicesOf(int textsItem, std::string_view trackList, int sameTimeItem) {
  ExportChoices choices;
  if (textsItem == 1) choices.texts = TextSelection::captionsOnly;
  if (textsItem == 2) {
    choices.texts = TextSelection::chosenTracks;
    choices.chosenTracks = trackNumbers(trackList).value_or(std::vector<int>{});
  }
  if (sameTimeItem == 1) choices.sameTime = SameTimeTexts::merged;
  if (sameTimeItem == 2) choices.sameTime = SameTimeTexts::byTrack;
  return choices;
}

int storedChoice(std::string_view storedText, int itemCount) {
  int item = 0;
  const char* end = storedText.data() + storedText.size();
  const auto [stop, error] = std::from_chars(storedText.data(), end, item);
  if (error != std::errc() || stop != end || item < 0 || item >= itemCount) return 0;
  return item;
}

std::string storedTrackList(std::string_view storedText) {
  if (storedText.empty() || !trackNumbers(storedText)) return {};
  return std::string(storedText);
}

}  // namespace talvoren
