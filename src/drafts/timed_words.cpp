/*
 * Checks a caption's word timings against its row and converts them from milliseconds to
 * microseconds from the row's start.
 */
#include "drafts/timed_words.h"

#include <algorithm>
#include <cmath>

namespace talvoren {

std::vector<TimedWord> placedWords(const TextMaterialFacts& material, int64_t duration) {
  const std::vector<TimedWordFacts>& words = material.timedWords;
  if (material.timedForm == TimedWordsForm::none || words.empty()) return {};
  // Array-form times run on an unrelated clock, so subtracting the first word's start moves that
  // word to 0.
  const double origin = material.timedForm == TimedWordsForm::arrays ? words.front().start : 0;
  // For example, a duration of 2500400 gives 2501 ms, so a word ending at 2501 passes and is then
  // clamped to 2500400 below.
  const double lastMillisecond = std::ceil(static_cast<double>(duration) / 1000);
  std::vector<TimedWord> placed;
  placed.reserve(words.size());
  double previousStart = 0;
  for (const TimedWordFacts& word : words) {
    const double start = word.start - origin;
    const double end = word.end - origin;
    // Written so that a time that is no number (NaN) is refused too.
    if (!(start >= previousStart && end >= start && end <= lastMillisecond)) return {};
    previousStart = start;
    placed.push_back({word.text, std::min(static_cast<int64_t>(start * 1000), duration),
                      std::min(static_cast<int64_t>(end * 1000), duration)});
  }
  return placed;
}

}  // namespace talvoren
