#pragma once

#include <cstddef>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "corrections/correction_store.h"
#include "corrections/written_files.h"
#include "drafts/draft_reading.h"
#include "export/draft_save.h"
#include "export/export_choices.h"

namespace talvoren {

// Saving many drafts at once: where they go, read from the controls before the work starts, so
// that the work needs no window.
struct BatchTarget {
  std::string saveFolder;  // the save folder box's text, joined to file names as Save joins them
  int style = 1;           // the save style's index
  ExportChoices choices;   // which texts, and what becomes of texts at the same time
  // The corrections each draft carries, and the record of written files (shared, thread-safe).
  CorrectionStore corrections = {};
  WrittenFiles* record = nullptr;
};

// Writes one draft's rows as Save writes them: the files the choices make, into the target folder
// under the draft's name, each replaced in one step. The user did not ask for each draft's save
// while looking at it: a file the record does not show as the program's is left (see
// edited_files.h), and so is one that another draft of the batch wrote (`claimed`, see
// SaveOrigin). Callable from any thread.
// The draft's documents (`draft`, its folder) are never written under any name.
DraftSaveResult saveDraftIntoFolder(const BatchTarget& target, std::string_view draftName,
                                    const DraftReading& reading, WrittenFiles* record,
                                    std::set<std::string>* claimed = nullptr,
                                    const DraftBeingRead& draft = {});

// The file in the save folder that names the drafts a batch could not save, and why.
inline constexpr char kBatchReportFileName[] = "无法保存的草稿.txt";

struct BatchOutcome {
  size_t saved = 0;
  size_t unreadable = 0;     // could not be read: nothing written for them
  size_t failedWrites = 0;   // gave rows, but a file of theirs could not be written
  size_t nothingChosen = 0;  // gave rows, but none of the chosen texts: nothing written
  // Files left as they were (their drafts are not counted as saved): changed since the program
  // wrote them, or never written by it.
  size_t keptEdits = 0;
  size_t keptNotOurs = 0;
  size_t clashes = 0;  // drafts left out: another draft of the batch wrote a file of their name
  bool reportWritten = false;
  std::string reportFailure;  // the system's reason when the report could not be written
  size_t noSubtitles = 0;     // read, but holding no subtitles: nothing written for them
};

// Counts a draft that gave no rows: as one without subtitles where its report line says so
// (batchUnreadableLine), else as unreadable.
void countUnsaved(BatchOutcome& outcome, const DraftReading& reading);

// Status part 0 while a batch runs: "正在保存 12/40".
std::string batchProgressText(size_t done, size_t total);
// Status part 0 when it has ended: "已保存 38 个草稿，2 个无法读取，1 个无字幕工程", with the files
// left for their edits, the failed writes and, when the report was written, where to read why, or
// why it could not be.
std::string batchSummaryText(const BatchOutcome& outcome);
// One line of the report for a draft that gave no rows: its name and the reader's reason.
std::string batchUnreadableLine(std::string_view draftName, const DraftReading& reading);
// One line of the report for a draft none of whose texts is of the chosen ones.
std::string batchNothingChosenLine(std::string_view draftName);
// One line of the report for a draft whose file could not be written: the file and the system's
// reason.
std::string batchFailedWriteLine(std::string_view fileName, std::string_view reason);
// One line of the report for a draft whose save was refused (refusedSaveText), nothing written.
std::string batchRefusedLine(std::string_view draftName, const DraftSaveResult& refused);
// One line of the report for a draft left out because another draft of the batch wrote a file of
// the same name: the draft and the file.
std::string batchClashLine(std::string_view draftName, std::string_view fileName);
// One line of the report for a file left as it was: its name and why.
std::string batchKeptFileLine(std::string_view fileName, KeptBecause why);
// The report's bytes: UTF-8 with a byte-order mark, one line for each draft, Windows line ends.
std::string batchReportBytes(const std::vector<std::string>& lines);

}  // namespace talvoren
