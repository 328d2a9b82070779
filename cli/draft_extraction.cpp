#include "draft_extraction.h"

#include "corrections/corrected_reading.h"
#include "draft_paths.h"
#include "drafts/draft_reading.h"
#include "export/export_choices.h"
#include "export/export_text.h"
#include "export/track_summary.h"
#include "json/json_document.h"
#include "platform/file_write.h"
#include "platform/utf8.h"

namespace talvoren::cli {
namespace {

// A folder given where a draft was meant that holds drafts: what to do instead.
std::string withDraftsInside(const std::string& problem, const std::string& folder) {
  const std::size_t drafts = draftsInside(folder);
  // A folder with no drafts inside gets the plain problem. Otherwise the hint points to --all, as
  // in "...; it holds 3 drafts; use --all".
  if (drafts == 0) return problem;
  return problem + "; it holds " + std::to_string(drafts) + (drafts == 1 ? " draft" : " drafts") +
         "; use --all";
}

// What was looked for: the root's two files as always, or a timeline's before them.
std::string noDraftFileProblem(const std::vector<std::string>& lookedFor) {
  const std::vector<std::string> rootFiles = {kDraftFileName, kDraftInfoFileName};
  // An empty list, or exactly the two root files, gives the fixed message. A timeline's own files
  // lead to the joined list built below.
  if (lookedFor.empty() || lookedFor == rootFiles) {
    return std::string("no ") + kDraftFileName + " (nor " + kDraftInfoFileName + ") in the folder";
  }
  std::string files;
  for (std::size_t i = 0; i < lookedFor.size(); ++i) {
    // For {"a.json", "b.json", "c.json"} this builds "a.json, b.json nor c.json", giving "no
    // a.json, b.json nor c.json in the folder".
    files += (i == 0 ? "" : i + 1 == lookedFor.size() ? " nor " : ", ") + lookedFor[i];
  }
  return "no " + files + " in the folder";
}

// Why the choices keep none of the rows: tracks the draft does not have, or no captions.
std::string noneChosenProblem(const std::vector<SubtitleRow>& rows, const ExportChoices& choices) {
  // Only the captions were asked for, and the draft has none.
  if (choices.texts != TextSelection::chosenTracks) {
    return "none of the draft's texts is of the chosen ones; nothing written";
  }
  std::size_t tracks = 0;
  // Track 0 holds the texts that are on no text track, so it is not counted.
  for (const TrackSummary& track : trackSummaries(rows)) tracks += track.track != 0;
  if (tracks == 0) return "the draft's texts are on no text track; nothing written";
  std::string text = "the draft has " + std::to_string(tracks);
  text += tracks == 1 ? " text track, none of them " : " text tracks, none of them ";
  // With two text tracks and --tracks 3,5 the result is "the draft has 2 text tracks, none of them
  // 3,5; nothing written".
  for (std::size_t k = 0; k < choices.chosenTracks.size(); ++k) {
    if (k > 0) text += ',';
    text += std::to_string(choices.chosenTracks[k]);
  }
  return text + "; nothing written";
}

// The files of the rows the choices keep, each laid out in the form asked for.
DraftExtraction filesOf(const DraftReading& reading, const OutputForm& form) {
  const int style = saveStyleOf(form.format);
  const auto bytesOf = [&](const std::vector<SubtitleRow>& rows) {
    Bytes bytes = exportFileBytes(rows, style, reading.canvas);
    return form.unixText ? unixTextOf(bytes) : bytes;
  };
  // Default choices skip exportParts: a single file of every row, tagged with track 0.
  if (form.choices == ExportChoices()) return {true, {{0, bytesOf(reading.rows)}}, {}};
  DraftExtraction extraction{true, {}, {}};
  for (const ExportPart& part : exportParts(reading.rows, form.choices)) {
    // Parts with no rows write no file, so there may be fewer files than parts.
    if (!part.rows.empty()) extraction.files.push_back({part.track, bytesOf(part.rows)});
  }
  // When every part came out empty, the extraction fails with a reason instead of writing nothing
  // in silence.
  if (extraction.files.empty()) return {false, {}, noneChosenProblem(reading.rows, form.choices)};
  return extraction;
}

}  // namespace

// Returns an empty string for rowsRead. When ofAll is true the folder came from an --all root, so
// no "use --all" hint is added.
std::string problemOf(const DraftReading& reading, const std::string& folder, bool ofAll) {
  const std::string& file = reading.fileName;
  switch (reading.outcome) {
    case DraftOutcome::noFile: {
      // A path that is no folder at all gets its own message before the missing-file text.
      if (!folderExists(folder)) return notAFolderProblem(folder);
      const std::string noFile = noDraftFileProblem(reading.lookedFor);
      return ofAll ? noFile : withDraftsInside(noFile, folder);
    }
    case DraftOutcome::unreadable:
      // A nonzero tooLargeSize holds the file's size in bytes, which is set against
      // kLargestJsonText in the message.
      if (reading.tooLargeSize) {
        return "cannot read " + file + ": too large (" + std::to_string(reading.tooLargeSize) +
               " bytes; at most " + std::to_string(kLargestJsonText) + " can be read)";
      }
      // Opening a socket fails before the system says what it is.
      if (const std::string special = specialFileProblem(draftFilePath(folder));
          file == kDraftFileName && !special.empty()) {
        return "cannot read " + file + ": " + special;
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
      if (reading.notAnObject) {
        return file + " is not a draft (its top-level value is not an object)";
      }
      return "no subtitles in the draft; nothing written";
    case DraftOutcome::changedWhileRead:
      return "the draft changed while it was read (the editor may be saving it); try again";
    case DraftOutcome::rowsRead:
      break;
  }
  return {};
}

std::string replacedBytesWarning(const DraftReading& reading) {
  const std::size_t count = reading.replacedBytes;
  if (count == 0) return {};
  return std::to_string(count) +
         (count == 1 ? " byte that is not UTF-8 was replaced in "
                     : " bytes that are not UTF-8 were replaced in ") +
         reading.fileName;
}

namespace {

DraftExtraction extractionOf(const DraftReading& reading, const std::string& folder,
                             const std::string& file, const OutputForm& form) {
  // A file named directly gets a short message, because folder hints such as --all do not apply to
  // it.
  if (reading.outcome == DraftOutcome::noFile && !file.empty()) return {false, {}, "no such file"};
  if (reading.outcome != DraftOutcome::rowsRead) {
    return {false, {}, problemOf(reading, folder, form.ofAll)};
  }
  return filesOf(reading, form);
}

}  // namespace

DraftExtraction extractDraft(const std::string& folder, const std::string& file,
                             const OutputForm& form, const std::string& timelineId) {
  JsonDocument document;
  DraftReading reading = file.empty() ? readDraftTimeline(folder, timelineId, document)
                                      : readDraftFile(file, document);
  // withKeptCorrections is called whatever the reading's outcome, before any problem is worked
  // out, so both the files and the problems come from the corrected reading.
  if (!form.correctionsFolder.empty()) {
    reading = withKeptCorrections(std::move(reading), folder, timelineId,
                                  CorrectionStore(form.correctionsFolder))
                  .reading;
  }
  DraftExtraction extraction = extractionOf(reading, folder, file, form);
  // Set after extractionOf, so even a failed extraction carries the count of replaced bytes.
  extraction.warning = replacedBytesWarning(reading);
  return extraction;
}

// Example: a byte-order mark, then "a\r\nb", becomes "a\nb\n". A lone CR is left alone, only one
// leading mark is removed, and empty input stays empty.
Bytes unixTextOf(const Bytes& saveBytes) {
  std::string_view rest = saveBytes;
  if (rest.starts_with(kUtf8ByteOrderMark)) rest.remove_prefix(kUtf8ByteOrderMark.size());
  Bytes text;
  // The extra byte leaves room for the final line break that may be added below.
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
