/*
 * Reads a draft's timeline and applies the corrections kept for it. draftIdentityOf names the
 * draft by its id and its folder without trailing separators, and withKeptCorrections loads that
 * draft's corrections from the store and applies the requested timeline's to the rows read.
 */
#include "corrections/corrected_reading.h"

#include "platform/path_parts.h"

namespace talvoren {

DraftIdentity draftIdentityOf(const std::string& folder, const DraftReading& reading) {
  std::string_view path = folder;
  // Trailing separators are dropped, so a folder written with or without one gives the same
  // identity; the size check keeps a lone root separator.
  while (path.size() > 1 && kPathSeparators.find(path.back()) != std::string_view::npos)
    path.remove_suffix(1);
  return {reading.draftId, std::string(path)};
}

CorrectedReading withKeptCorrections(DraftReading reading, const std::string& folder,
                                     const std::string& timelineId, const CorrectionStore& store) {
  CorrectedReading corrected;
  corrected.identity = draftIdentityOf(folder, reading);
  corrected.timelineId = timelineId;
  // A draft that gave no rows has nothing to correct, and its id may be unknown: its file is left.
  if (reading.outcome == DraftOutcome::rowsRead) {
    LoadedCorrections loaded = store.load(corrected.identity);
    corrected.kept = std::move(loaded.kept);
    corrected.setAsideAs = std::move(loaded.setAsideAs);
    corrected.setAsideReason = std::move(loaded.setAsideReason);
    // Every timeline's corrections are kept, but only this timeline's are applied to the rows.
    if (const auto timeline = corrected.kept.find(timelineId); timeline != corrected.kept.end())
      corrected.applied = timeline->second.applyTo(reading.rows);
  }
  // Moved in only after its rows were corrected in place.
  corrected.reading = std::move(reading);
  return corrected;
}

CorrectedReading readCorrectedDraft(const std::string& folder, const std::string& timelineId,
                                    JsonDocument& document, const CorrectionStore& store) {
  return withKeptCorrections(readDraftTimeline(folder, timelineId, document), folder, timelineId,
                             store);
}

}  // namespace talvoren
