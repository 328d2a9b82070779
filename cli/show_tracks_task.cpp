/*
 * Lists the text tracks of a draft folder on standard output, one table per live timeline. The
 * main timeline and then the project's others are read one by one. A failed reading is reported
 * and skipped while the rest are still printed. The exit code is 1 if any reading failed or the
 * output could not be written.
 */
#include "show_tracks_task.h"

#include "draft_extraction.h"
#include "draft_paths.h"
#include "drafts/draft_timelines.h"
#include "escaped_field.h"
#include "export/track_summary.h"
#include "json/json_document.h"
#include "platform/console_output.h"
#include "reporter.h"

namespace talvoren::cli {

std::string trackListText(std::span<const SubtitleRow> rows) {
  std::string text = "track\trows\tcaptions\ttexts\tfirst words\n";
  for (const TrackSummary& track : trackSummaries(rows)) {
    // Track 0 stands for rows without a text track and prints as "-".
    text += (track.track ? std::to_string(track.track) : "-") + '\t' + std::to_string(track.rows) +
            '\t' + std::to_string(track.captions) + '\t' + std::to_string(track.texts) + '\t' +
            escapedField(track.firstWords) + '\n';
  }
  return text;
}

int runShowTracks(const CommandLine& line) {
  Reporter reporter;
  // Relies on the command line holding at least one operand. Messages name it as typed, while
  // reading uses it without trailing separators.
  const std::string& operand = line.operands.front();
  const std::string folder = withoutTrailingSeparators(operand);
  const ProjectTimelines project = projectTimelines(folder);
  if (const std::string warning = projectFileWarning(folder, project); !warning.empty()) {
    reporter.warning(operand, warning);
  }
  const std::string mainName = project.main ? project.main->name : std::string();
  // The main timeline goes first under the empty id, named after the project's main one when there
  // is one.
  std::vector<DraftTimeline> timelines{{"", mainName, 0}};
  timelines.insert(timelines.end(), project.others.begin(), project.others.end());
  std::string text;
  for (const DraftTimeline& timeline : timelines) {
    JsonDocument document;
    const DraftReading reading = readDraftTimeline(folder, timeline.id, document);
    // The heading appears only when there is more than one timeline to tell apart.
    const std::string heading =
        timelines.size() > 1 ? "timeline\t" + escapedField(timeline.name) + '\n' : "";
    const std::string subject =
        timeline.id.empty() ? operand : timelineRowName(operand, timeline.name);
    if (const std::string warning = replacedBytesWarning(reading); !warning.empty()) {
      reporter.warning(subject, warning);
    }
    if (reading.outcome != DraftOutcome::rowsRead) {
      reporter.problem(subject, problemOf(reading, folder));
    } else {
      // Each block ends with a line break, so the extra one before every later block leaves an
      // empty line between them.
      text += (text.empty() ? "" : "\n") + heading + trackListText(reading.rows);
    }
  }
  // Having nothing to print counts as written; warnings never change the exit code.
  const bool written = text.empty() || writeOutputOrSayWhy(text) == 0;
  return written && !reporter.anyProblem() ? 0 : 1;
}

}  // namespace talvoren::cli
