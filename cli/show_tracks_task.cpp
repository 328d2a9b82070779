#include "show_tracks_task.h"

#include "draft_extraction.h"
#include "draft_paths.h"
#include "escaped_field.h"
#include "export/track_summary.h"
#include "json/json_document.h"
#include "platform/console_output.h"
#include "reporter.h"

namespace talvoren::cli {

std::string trackListText(std::span<const SubtitleRow> rows) {
  std::string text = "track\trows\tcaptions\ttexts\tfirst words\n";
  for (const TrackSummary& track : trackSummaries(rows)) {
    text += (track.track ? std::to_string(track.track) : "-") + '\t' + std::to_string(track.rows) +
            '\t' + std::to_string(track.captions) + '\t' + std::to_string(track.texts) + '\t' +
            escapedField(track.firstWords) + '\n';
  }
  return text;
}

int runShowTracks(const CommandLine& line) {
  Reporter reporter;
  const std::string& operand = line.operands.front();
  const std::string folder = withoutTrailingSeparators(operand);
  JsonDocument document;
  const DraftReading reading = readDraftFolder(folder, document);
  if (reading.outcome != DraftOutcome::rowsRead) {
    reporter.problem(operand, problemOf(reading, folder));
    return 1;
  }
  return writeOutputOrSayWhy(trackListText(reading.rows));
}

}  // namespace talvoren::cli
