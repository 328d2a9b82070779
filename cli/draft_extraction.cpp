#include "draft_extraction.h"

#include "drafts/draft_reading.h"
#include "export/export_text.h"
#include "json/json_document.h"
#include "platform/file_write.h"

namespace talvoren::cli {
namespace {

constexpr int kSubRipStyle = 1;

std::string problemOf(const DraftReading& reading, const std::string& folder) {
  const std::string file = kDraftFileName;
  switch (reading.outcome) {
    case DraftOutcome::noFile:
      return folderExists(folder) ? "no " + file + " (nor " + kDraftInfoFileName + ") in the folder"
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
    case DraftOutcome::looksEncrypted:
      return file +
             " looks encrypted (newer versions of the editor encrypt their drafts); it cannot be "
             "read";
    case DraftOutcome::noSubtitles:
      return "no subtitles in the draft; nothing written";
    case DraftOutcome::changedWhileRead:
      return "the draft changed while it was read (the editor may be saving it); try again";
    case DraftOutcome::rowsRead:
      break;
  }
  return {};
}

}  // namespace

DraftExtraction extractDraft(const std::string& folder, OutputFormat format) {
  JsonDocument document;
  const DraftReading reading = readDraftFolder(folder, document);
  if (reading.outcome != DraftOutcome::rowsRead) return {false, {}, problemOf(reading, folder)};
  const int style = format == OutputFormat::txt ? kPlainTextStyle : kSubRipStyle;
  return {true, exportFileBytes(reading.rows, style), {}};
}

}  // namespace talvoren::cli
