/*
 * Turns the results of saving many drafts at once into counts, report lines and status texts.
 * saveDraftIntoFolder hands one draft's rows to saveDraftToFolder with the folder, style and
 * choices the BatchTarget took from the controls. The caller tallies each draft in a BatchOutcome,
 * using countUnsaved for drafts that gave no rows, and collects one report line per unsaved draft
 * or kept file. batchReportBytes joins those lines into the report file, and batchSummaryText
 * gives the closing status. Most report lines reuse the single-import and save status texts with
 * their leading blank stripped.
 */
#include "desktop/batch_save.h"

#include "desktop/import_status.h"
#include "desktop/save_status.h"
#include "platform/path_parts.h"
#include "platform/utf8.h"

namespace talvoren {

DraftSaveResult saveDraftIntoFolder(const BatchTarget& target, std::string_view draftName,
                                    const DraftReading& reading, WrittenFiles* record,
                                    std::set<std::string>* claimed, const DraftBeingRead& draft) {
  // Rows and canvas come from the reading, and folder, style and choices from the target, so no
  // control is read while the batch runs; the last argument carries the record, the claimed set
  // and the draft's documents into the save.
  return saveDraftToFolder(target.saveFolder, std::string(draftName), reading.rows, target.style,
                           target.choices, reading.canvas, {true, record, {}, claimed, draft});
}

std::string batchProgressText(size_t done, size_t total) {
  // Both numbers appear as given; nothing checks done against total.
  return "正在保存 " + std::to_string(done) + "/" + std::to_string(total);
}

namespace {

// A draft read whole that holds no subtitles. Its report line says so in the import's words; a
// draft without a draft file has a line of its own.
bool holdsNoSubtitles(const DraftReading& reading) {
  // rowsRead is counted here too, because countUnsaved is only reached for a reading that gave no
  // rows, and a reading finished whole with none holds no subtitles.
  return reading.outcome == DraftOutcome::noSubtitles || reading.outcome == DraftOutcome::rowsRead;
}

}  // namespace

void countUnsaved(BatchOutcome& outcome, const DraftReading& reading) {
  // The conditional picks which counter is bumped, so each call adds exactly one: a reading with
  // outcome noSubtitles adds to noSubtitles, one with outcome notJson adds to unreadable.
  ++(holdsNoSubtitles(reading) ? outcome.noSubtitles : outcome.unreadable);
}

std::string batchSummaryText(const BatchOutcome& outcome) {
  // The saved count always leads, and every other part is added only when its count is nonzero, in
  // a fixed order, for example "已保存 38 个草稿，2 个无法读取".
  std::string text = "已保存 " + std::to_string(outcome.saved) + " 个草稿";
  if (outcome.unreadable > 0) text += "，" + std::to_string(outcome.unreadable) + " 个无法读取";
  if (outcome.noSubtitles > 0) {
    text += "，" + std::to_string(outcome.noSubtitles) + " 个" + kNoSubtitlesWords;
  }
  if (outcome.nothingChosen > 0) {
    text += "，" + std::to_string(outcome.nothingChosen) + " 个没有所选的文字";
  }
  if (outcome.keptEdits > 0) {
    text += "，" + std::to_string(outcome.keptEdits) + " 个已有修改过的文件未覆盖";
  }
  if (outcome.keptNotOurs > 0) {
    text += "，" + std::to_string(outcome.keptNotOurs) + " 个不是本程序保存的文件未覆盖";
  }
  if (outcome.clashes > 0) {
    text += "，" + std::to_string(outcome.clashes) + " 个草稿与其他草稿的文件同名未保存";
  }
  if (outcome.failedWrites > 0) text += "，" + std::to_string(outcome.failedWrites) + " 个保存失败";
  // Both report notes can be added if both flags are set; the failure note follows a semicolon and
  // carries the system's reason as given.
  if (outcome.reportWritten) text += "（原因见 " + std::string(kBatchReportFileName) + "）";
  if (!outcome.reportFailure.empty()) {
    text += "；" + std::string(kBatchReportFileName) + " 无法写入：" + outcome.reportFailure;
  }
  return text;
}

namespace {

// The status texts start with a blank that sets them off from the bar's edge.
std::string withoutLeadingBlanks(const std::string& line) {
  // Only ASCII spaces are stripped; a line of nothing but spaces becomes empty.
  const size_t start = line.find_first_not_of(' ');
  return start == std::string::npos ? std::string() : line.substr(start);
}

}  // namespace

std::string batchUnreadableLine(std::string_view draftName, const DraftReading& reading) {
  // The missing-file text is built with the same leading blank as the status texts, so that a
  // single strip handles both branches.
  return withoutLeadingBlanks(reading.outcome == DraftOutcome::noFile
                                  ? " 草稿：" + std::string(draftName) + "  找不到草稿文件"
                                  : noRowsStatusText(draftName, reading));
}

std::string batchNothingChosenLine(std::string_view draftName) {
  return "草稿：" + std::string(draftName) + "  没有所选的文字";
}

std::string batchFailedWriteLine(std::string_view fileName, std::string_view reason) {
  return withoutLeadingBlanks(saveFailureText(fileName, reason));
}

std::string batchRefusedLine(std::string_view draftName, const DraftSaveResult& refused) {
  // Only the last path part of the refused file is named, not its folder.
  const std::string_view file = lastPathPart(refused.refusedPath);
  // The trailing blank separates the draft name from refusedSaveText's words, and the leading
  // blank is stripped again below.
  std::string line = " 草稿：" + std::string(draftName) + " ";
  line += refusedSaveText(refused.refusal, file);
  return withoutLeadingBlanks(line);
}

std::string batchClashLine(std::string_view draftName, std::string_view fileName) {
  return "草稿：" + std::string(draftName) + "  " + std::string(fileName) +
         " 与另一个草稿的文件同名，未保存";
}

std::string batchKeptFileLine(std::string_view fileName, KeptBecause why) {
  return withoutLeadingBlanks(keptFileText(fileName, why));
}

std::string batchReportBytes(const std::vector<std::string>& lines) {
  std::string bytes(kUtf8ByteOrderMark);
  // Every line, the last included, ends in CRLF; with no lines the report holds only the
  // byte-order mark.
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

}  // namespace talvoren
