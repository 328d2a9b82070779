#include "export/export_choices.h"

#include <algorithm>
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
      return row.track != 0 && std::find(choices.chosenTracks.begin(), choices.chosenTracks.end(),
                                         row.track) != choices.chosenTracks.end();
  }
  return true;
}

SubtitleRow mergedRow(std::vector<const SubtitleRow*> lines) {
  std::stable_sort(lines.begin(), lines.end(),
                   [](const SubtitleRow* a, const SubtitleRow* b) { return a->track < b->track; });
  SubtitleRow row = *lines.front();
  if (lines.size() == 1) return row;
  row.timedWords.clear();
  for (std::size_t k = 1; k < lines.size(); ++k) {
    row.text += '\n';
    row.text += lines[k]->text;
    if (lines[k]->kind != RowKind::caption) row.kind = RowKind::text;
  }
  return row;
}

std::vector<SubtitleRow> mergedRows(const std::vector<const SubtitleRow*>& rows) {
  // Each cue's lines; a row joins the first cue of its times that has no line of its track.
  std::vector<std::vector<const SubtitleRow*>> cues;
  std::map<std::pair<int64_t, int64_t>, std::vector<std::size_t>> cuesAtTimes;
  for (const SubtitleRow* row : rows) {
    if (row->track == 0) {
      cues.push_back({row});
      continue;
    }
    std::vector<std::size_t>& open = cuesAtTimes[{row->start, row->end}];
    const auto joined = std::find_if(open.begin(), open.end(), [&](std::size_t cue) {
      return std::none_of(cues[cue].begin(), cues[cue].end(),
                          [&](const SubtitleRow* line) { return line->track == row->track; });
    });
    if (joined != open.end()) {
      cues[*joined].push_back(row);
    } else {
      open.push_back(cues.size());
      cues.push_back({row});
    }
  }
  std::vector<SubtitleRow> merged;
  merged.reserve(cues.size());
  for (const auto& lines : cues) merged.push_back(mergedRow(lines));
  return merged;
}

}  // namespace

std::vector<SubtitleRow> chosenRows(std::span<const SubtitleRow> rows,
                                    const ExportChoices& choices) {
  if (choices.sameTime != SameTimeTexts::merged) {
    std::vector<SubtitleRow> out;
    for (const SubtitleRow& row : rows) {
      if (kept(row, choices)) out.push_back(row);
    }
    return out;
  }
  std::vector<const SubtitleRow*> keptRows;
  for (const SubtitleRow& row : rows) {
    if (kept(row, choices)) keptRows.push_back(&row);
  }
  return mergedRows(keptRows);
}

std::vector<ExportPart> exportParts(std::span<const SubtitleRow> rows,
                                    const ExportChoices& choices) {
  if (choices.sameTime != SameTimeTexts::byTrack) return {{0, chosenRows(rows, choices)}};
  std::map<int, std::vector<SubtitleRow>> byTrack;
  for (const SubtitleRow& row : rows) {
    if (row.track != 0 && kept(row, choices)) byTrack[row.track].push_back(row);
  }
  std::vector<ExportPart> parts;
  for (auto& [track, trackRows] : byTrack) parts.push_back({track, std::move(trackRows)});
  return parts;
}

std::string partFileName(std::string_view draftName, int track, std::string_view extension) {
  std::string name(draftName);
  if (track != 0) name += ".track" + std::to_string(track);
  return name += extension;
}

}  // namespace talvoren
