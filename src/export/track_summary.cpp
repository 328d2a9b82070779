/*
 * Groups rows by text track into summaries that count rows, captions and other rows. Each summary
 * keeps the words of its track's first row, shortened by firstWordsOf to kFirstWordsLength
 * characters.
 */
#include "export/track_summary.h"

#include <map>

#include "export/format_writers.h"

namespace talvoren {
namespace {

std::string firstWordsOf(const std::string& text) {
  std::string words;
  for (const std::string_view line : textLines(text)) {
    if (!words.empty()) words += ' ';
    words += line;
  }
  std::size_t characters = 0;
  for (std::size_t at = 0; at < words.size(); ++at) {
    if ((static_cast<unsigned char>(words[at]) & 0xC0) == 0x80) continue;  // inside a character
    // UTF-8 continuation bytes are skipped, so only lead bytes count. At the 41st character's lead
    // byte, 40 characters have passed, so the text is cut before that byte and "…" is appended.
    if (characters++ == kFirstWordsLength) return words.substr(0, at) + "…";
  }
  return words;
}

}  // namespace

std::vector<TrackSummary> trackSummaries(std::span<const SubtitleRow> rows) {
  // Track 0 sorts first in the map; it is listed last.
  std::map<int, TrackSummary> byTrack;
  for (const SubtitleRow& row : rows) {
    TrackSummary& summary = byTrack[row.track];
    if (summary.rows++ == 0) {
      summary.track = row.track;
      summary.firstWords = firstWordsOf(row.text);
    }
    // A row is counted as a caption, or, for every other kind, as a text.
    ++(row.kind == RowKind::caption ? summary.captions : summary.texts);
  }
  std::vector<TrackSummary> summaries;
  for (const auto& [track, summary] : byTrack) {
    if (track != 0) summaries.push_back(summary);
  }
  if (const auto none = byTrack.find(0); none != byTrack.end()) summaries.push_back(none->second);
  return summaries;
}

}  // namespace talvoren
