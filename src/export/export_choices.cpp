/*
 * Picks which of a draft's rows a save holds and groups them into cues or per-track files.
 * keptIndexes filters by the text selection; chosenRowMembers keeps each row alone or, merged,
 * gathers rows of equal times into cues, and rowOfMembers folds each cue into one row. exportParts
 * builds the parts from those rows, or with byTrack from exportPartMembers' track-sorted indexes.
 * trackNumbers parses a comma list of track numbers.
 */
#include "export/export_choices.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <utility>

namespace talvoren {
namespace {

bool kept(const SubtitleRow& row, const ExportChoices& choices) {
  switch (choices.texts) {
    case TextSelection::all:
      return true;
    case TextSelection::captionsOnly:
      return row.kind == RowKind::caption;
    case TextSelection::chosenTracks:
      // A row without a text track (track 0) is never kept here, whatever the list holds.
      return row.track != 0 && std::find(choices.chosenTracks.begin(), choices.chosenTracks.end(),
                                         row.track) != choices.chosenTracks.end();
  }
  // Reached only for a value outside the enumeration; the row is then kept.
  return true;
}

std::vector<std::size_t> keptIndexes(std::span<const SubtitleRow> rows,
                                     const ExportChoices& choices) {
  std::vector<std::size_t> indexes;
  for (std::size_t k = 0; k < rows.size(); ++k) {
    if (kept(rows[k], choices)) indexes.push_back(k);
  }
  return indexes;
}

std::vector<RowMembers> mergedMembers(std::span<const SubtitleRow> rows,
                                      const std::vector<std::size_t>& keptRows) {
  // Each cue's lines; a row joins the first cue of its times that has no line of its track.
  std::vector<RowMembers> cues;
  std::map<std::pair<int64_t, int64_t>, std::vector<std::size_t>> cuesAtTimes;
  for (const std::size_t index : keptRows) {
    const SubtitleRow& row = rows[index];
    if (row.track == 0) {
      cues.push_back({index});
      continue;
    }
    // Each (start, end) pair maps to the cues opened at it, as indexes into `cues`; track-0 rows
    // never enter the map.
    std::vector<std::size_t>& open = cuesAtTimes[{row.start, row.end}];
    // For rows A (track 1), B (track 2) and C (track 1) at equal times, A opens cue 0, B joins it,
    // and C, finding track 1 there, opens cue 1.
    const auto joined = std::find_if(open.begin(), open.end(), [&](std::size_t cue) {
      return std::none_of(cues[cue].begin(), cues[cue].end(),
                          [&](std::size_t line) { return rows[line].track == row.track; });
    });
    if (joined != open.end()) {
      cues[*joined].push_back(index);
    } else {
      open.push_back(cues.size());
      cues.push_back({index});
    }
  }
  // Track order is set only once every row is placed, so a cue's front member, whose fields the
  // merged row takes, is its lowest track; the stable sort keeps a cue's order among equal tracks.
  for (RowMembers& lines : cues) {
    std::stable_sort(lines.begin(), lines.end(),
                     [&](std::size_t a, std::size_t b) { return rows[a].track < rows[b].track; });
  }
  return cues;
}

}  // namespace

std::vector<RowMembers> chosenRowMembers(std::span<const SubtitleRow> rows,
                                         const ExportChoices& choices) {
  const std::vector<std::size_t> keptRows = keptIndexes(rows, choices);
  if (choices.sameTime == SameTimeTexts::merged) return mergedMembers(rows, keptRows);
  std::vector<RowMembers> members;
  members.reserve(keptRows.size());
  for (const std::size_t index : keptRows) members.push_back({index});
  return members;
}

SubtitleRow rowOfMembers(std::span<const SubtitleRow> rows, const RowMembers& members) {
  // Start, end, track and every other field come from the first line; only text, kind and word
  // timings change below.
  SubtitleRow row = rows[members.front()];
  if (members.size() == 1) return row;
  row.timedWords.clear();
  for (std::size_t k = 1; k < members.size(); ++k) {
    const SubtitleRow& line = rows[members[k]];
    row.text += '\n';
    row.text += line.text;
    // One non-caption line makes the whole row text: a caption line with a text line gives kind
    // text.
    if (line.kind != RowKind::caption) row.kind = RowKind::text;
  }
  return row;
}

std::vector<SubtitleRow> chosenRows(std::span<const SubtitleRow> rows,
                                    const ExportChoices& choices) {
  std::vector<SubtitleRow> out;
  for (const RowMembers& members : chosenRowMembers(rows, choices)) {
    out.push_back(rowOfMembers(rows, members));
  }
  return out;
}

std::vector<ExportPart> exportParts(std::span<const SubtitleRow> rows,
                                    const ExportChoices& choices) {
  // Not by track: always one part, track 0, even with no rows; partFiles then drops an empty one.
  if (choices.sameTime != SameTimeTexts::byTrack) return {{0, chosenRows(rows, choices)}};
  std::vector<ExportPart> parts;
  for (const std::size_t index : exportPartMembers(rows, choices)) {
    // The indexes arrive sorted by track, so each track opens exactly one part.
    if (parts.empty() || parts.back().track != rows[index].track) {
      parts.push_back({rows[index].track, {}});
    }
    parts.back().rows.push_back(rows[index]);
  }
  return parts;
}

std::vector<std::size_t> exportPartMembers(std::span<const SubtitleRow> rows,
                                           const ExportChoices& choices) {
  std::vector<std::size_t> indexes = keptIndexes(rows, choices);
  if (choices.sameTime != SameTimeTexts::byTrack) return indexes;
  // Rows without a text track belong to no per-track file; the stable sort keeps each track's rows
  // in draft order.
  std::erase_if(indexes, [&](std::size_t index) { return rows[index].track == 0; });
  std::stable_sort(indexes.begin(), indexes.end(),
                   [&](std::size_t a, std::size_t b) { return rows[a].track < rows[b].track; });
  return indexes;
}

std::string partFileName(std::string_view draftName, int track, std::string_view extension) {
  std::string name(draftName);
  // ("a", 3, ".srt") gives "a.track3.srt"; track 0 gives "a.srt".
  if (track != 0) name += ".track" + std::to_string(track);
  return name += extension;
}

std::optional<std::vector<int>> trackNumbers(std::string_view list) {
  std::vector<int> tracks;
  for (;;) {
    const std::string_view number = list.substr(0, list.find(','));
    unsigned track = 0;
    // Parsing into an unsigned rejects a sign and an empty piece, so "1,,2", "1," and "-1" all
    // give nothing.
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), track);
    if (error != std::errc() || end != number.data() + number.size() || track < 1 ||
        track > 1000000) {
      return std::nullopt;
    }
    tracks.push_back(static_cast<int>(track));
    // The last piece covers what is left: for "1,3" the loop takes 1, drops "1," and ends on 3.
    if (number.size() == list.size()) return tracks;
    list.remove_prefix(number.size() + 1);
  }
}

}  // namespace talvoren
