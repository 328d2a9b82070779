#include "draft_extraction.h"

#include "draft_paths.h"
#include "drafts/draft_reading.h"
#include "export/export_text.h"
#include "json/json_document.h"
#include "platform/file_write.h"

namespace talvoren::cli {
namespace {

constexpr int kSubRipStyle = 1;

// A folder given where a draft was meant that holds drafts: what to do instead.
std::string withDraftsInside(const std::string& problem, const std::string& folder) {
  const std::size_t drafts = draftsInside(folder);
  if (drafts == 0) return problem;
  return problem + "; it holds " + std::to_string(drafts) + (drafts == 1 ? " draft" : " drafts") +
         "; use --all";
}

std::string problemOf(const DraftReading& reading, const std::string& folder,
                      const std::string& file) {
  switch (reading.outcome) {
    case DraftOutcome::noFile:
      if (!folderExists(folder)) return "no such folder";
      return withDraftsInside("no " + file + " (nor " + kDraftInfoFileName + ") in the folder",
                              folder);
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

DraftExtraction extractDraft(const std::string& folder, const std::string& file, OutputForm form) {
  JsonDocument document;
  const DraftReading reading =
      file.empty() ? readDraftFolder(folder, document) : readDraftFile(file, document);
  if (reading.outcome == DraftOutcome::noFile && !file.empty()) return {false, {}, "no such file"};
  if (reading.outcome != DraftOutcome::rowsRead) {
    return {false, {}, problemOf(reading, folder, file.empty() ? kDraftFileName : folderName(file))};
  }
  const int style = form.format == OutputFormat::txt ? kPlainTextStyle : kSubRipStyle;
  Bytes bytes = exportFileBytes(reading.rows, style);
  return {true, form.unixText ? unixTextOf(bytes) : std::move(bytes), {}};
}

Bytes unixTextOf(const Bytes& saveBytes) {
  constexpr std::string_view kMark = "\xEF\xBB\xBF";
  std::string_view rest = saveBytes;
  if (rest.substr(0, kMark.size()) == kMark) rest.remove_prefix(kMark.size());
  Bytes text;
  text.reserve(rest.size() + 1);
  for (std::size_t lineBreak; (lineBreak = rest.find("\r\n")) != std::string_view::npos;) {
    text.append(rest.substr(0, lineBreak)).push_back('\n');
    rest.remove_prefix(lineBreak + 2);
  }
  text.append(rest);
  if (!text.empty() && text.back() != '\n') text.push_back('\n');
  return text;
}

}  // namespace talvoren::cli
