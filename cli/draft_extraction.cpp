#include "draft_extraction.h"

#include "drafts/draft_reading.h"
#include "export/export_choices.h"
#include "export/export_text.h"
#include "json/json_document.h"
#include "platform/file_write.h"

namespace talvoren::cli {

std::string problemOf(const DraftReading& reading, const std::string& folder) {
  const std::string& file = reading.fileName;
  switch (reading.outcome) {
    case DraftOutcome::noFile:
      return folderExists(folder) ? std::string("no ") + kDraftFileName + " (nor " +
                                        kDraftInfoFileName + ") in the folder"
                                  : "no such folder";
    case DraftOutcome::unreadable:
      if (reading.tooLargeSize) {
        return "cannot read " + file + ": too large (" + std::to_string(reading.tooLargeSize) +
               " bytes; at most " + std::to_string(kLargestJsonText) + " can be read)";
      }
      return "cannot read " + file + (reading.reason.empty() ? "" : ": " + reading.reason);
    case DraftOutcome::notJson:
      return file + " is not JSON (line " + std::to_string(reading.errorLine) + ", column " +
             std::to_string(reading.errorColumn) + ": " + reading.errorDescription + ")";
    case DraftOutcome::empty:
      return file + " is empty";
    case DraftOutcome::notUtf8:
      return file + " is not UTF-8 text";
    case DraftOutcome::looksEncrypted:
      return file +
             " looks encrypted (JianyingPro encrypts its drafts from version 6.0 on); it cannot be "
             "read: use the editor's own subtitle export";
    case DraftOutcome::noSubtitles:
      return "no subtitles in the draft; nothing written";
    case DraftOutcome::rowsRead:
      break;
  }
  return {};
}

DraftExtraction extractDraft(const std::string& folder, OutputFormat format,
                             const ExportChoices& choices) {
  JsonDocument document;
  const DraftReading reading = readDraftFolder(folder, document);
  if (reading.outcome != DraftOutcome::rowsRead) return {false, {}, problemOf(reading, folder)};
  const int style = saveStyleOf(format);
  if (choices == ExportChoices()) {
    return {true, {{0, exportFileBytes(reading.rows, style, reading.canvas)}}, {}};
  }
  DraftExtraction extraction{true, {}, {}};
  for (const ExportPart& part : exportParts(reading.rows, choices)) {
    if (part.rows.empty()) continue;
    extraction.files.push_back({part.track, exportFileBytes(part.rows, style, reading.canvas)});
  }
  if (extraction.files.empty()) {
    return {false, {}, "none of the draft's texts is of the chosen ones; nothing written"};
  }
  return extraction;
}

}  // namespace talvoren::cli
