/*
 * Builds the status texts of importing one draft, with its reasons for giving no rows and the
 * notes added after a successful import. Each draft line goes through draftStatus, which gives it
 * a leading blank and the draft's name. Reasons taken from the system pass through
 * reasonInBrackets so that they sit inside brackets without trailing stops. noRowsStatusText picks
 * a text by the reading's outcome, and the batch save reuses these texts for its report.
 */
#include "desktop/import_status.h"

#include "platform/path_parts.h"

#include "drafts/draft_reading.h"
#include "drafts/draft_timelines.h"
#include "drafts/editor_files.h"
#include "json/json_document.h"
#include "platform/number_text.h"

namespace talvoren {
namespace {

std::string progress(int64_t row, int64_t rowCount) {
  // Row 3 of 10 gives "[ 3/ 10]".
  return "[ " + integerToText(row) + "/ " + integerToText(rowCount) + "]";
}

std::string draftStatus(std::string_view draftName, std::string_view what) {
  return " 草稿：" + std::string(draftName) + "  " + std::string(what);
}

}  // namespace

std::string parsingStatusText(std::string_view draftName, int64_t row, int64_t rowCount) {
  return draftStatus(draftName, "解析中" + progress(row, rowCount));
}

std::string parsedStatusText(std::string_view draftName, int64_t row, int64_t rowCount) {
  return draftStatus(draftName, "解析成功！" + progress(row, rowCount));
}

std::string noSubtitlesStatusText(std::string_view draftName) {
  return draftStatus(draftName, kNoSubtitlesWords);
}

std::string importStatusText(std::string_view draftName, int64_t row, int64_t rowCount) {
  // A zero or negative count always reads as no subtitles; otherwise only row == rowCount reads as
  // finished.
  if (rowCount <= 0) return noSubtitlesStatusText(draftName);
  return row == rowCount ? parsedStatusText(draftName, row, rowCount)
                         : parsingStatusText(draftName, row, rowCount);
}

std::string encryptedStatusText(std::string_view draftName) {
  return draftStatus(draftName, "草稿已加密，无法读取字幕");
}

std::string brokenDraftStatusText(std::string_view draftName, int64_t line, int64_t column) {
  return draftStatus(draftName, "草稿文件已损坏（第" + integerToText(line) + "行第" +
                                    integerToText(column) + "列）");
}

namespace {

// Why a file too large to load was not read, in the program's words.
std::string tooLargeReason(uint64_t size) {
  // Both sizes are cast to int64_t for integerToText.
  return "文件大小 " + integerToText(static_cast<int64_t>(size)) + " 字节，超过可读取的 " +
         integerToText(static_cast<int64_t>(kLargestJsonText)) + " 字节";
}

}  // namespace

std::string_view reasonInBrackets(std::string_view reason) {
  // The system ends its sentences with a full stop and often a line break, which read wrongly
  // before a closing bracket.
  for (;;) {
    const size_t before = reason.size();
    while (!reason.empty() &&
           std::string_view(" \t\r\n.").find(reason.back()) != std::string_view::npos) {
      reason.remove_suffix(1);
    }
    for (const std::string_view stop : {std::string_view("。"), std::string_view("．")}) {
      if (reason.ends_with(stop)) reason.remove_suffix(stop.size());
    }
    if (reason.size() == before) return reason;
  }
}

std::string unreadableStatusText(std::string_view draftName, std::string_view reason) {
  reason = reasonInBrackets(reason);
  // A reason that strips to nothing gets the bracketless text.
  if (reason.empty()) return draftStatus(draftName, "草稿文件无法读取");
  return draftStatus(draftName, "草稿文件无法读取（" + std::string(reason) + "）");
}

std::string changingDraftStatusText(std::string_view draftName) {
  return draftStatus(draftName, "草稿正在被改写，请稍后再试");
}

std::string noRowsStatusText(std::string_view draftName, const DraftReading& reading) {
  switch (reading.outcome) {
    case DraftOutcome::looksEncrypted:
      return encryptedStatusText(draftName);
    case DraftOutcome::empty:
      return draftStatus(draftName, "草稿文件为空");
    case DraftOutcome::notUtf8:
      return draftStatus(draftName, "草稿文件不是 UTF-8 文本");
    case DraftOutcome::notJson:
      return brokenDraftStatusText(draftName, reading.errorLine, reading.errorColumn);
    case DraftOutcome::unreadable:
      return unreadableStatusText(
          draftName, reading.tooLargeSize ? tooLargeReason(reading.tooLargeSize) : reading.reason);
    case DraftOutcome::changedWhileRead:
      return changingDraftStatusText(draftName);
    case DraftOutcome::rowsRead:
    case DraftOutcome::noFile:
    case DraftOutcome::noSubtitles:
      // These outcomes, and any outcome not listed, fall through to the no-subtitles text below.
      break;
  }
  return noSubtitlesStatusText(draftName);
}

std::string correctionsNoteText(std::size_t applied, std::size_t setAside,
                                std::string_view setAsideAs, std::string_view reason) {
  std::string note;
  // Each part is added only when it applies, so all-zero counts with no reason give "".
  if (applied > 0) note += "，已载入 " + std::to_string(applied) + " 处修改";
  if (setAside > 0) note += "，" + std::to_string(setAside) + " 处修改因草稿已改动未载入";
  if (!reason.empty()) {
    note += "，修改记录无法读取（" + std::string(reasonInBrackets(reason)) + "）";
    // The set-aside name is shown only together with a reason, and only its last path part.
    if (!setAsideAs.empty()) note += "，已改名为 " + std::string(lastPathPart(setAsideAs));
  }
  return note;
}

std::string projectFileNoteText(const ProjectTimelines& project, std::string_view fileRead) {
  // The shown name joins the timelines folder and project file with the relative separator.
  std::string name = kTimelinesFolderName;
  name += kRelativeSeparator;
  name += kProjectFileName;
  std::string fault;
  switch (project.fault) {
    case ProjectFileFault::none:
      return {};
    case ProjectFileFault::empty:
      fault = name + " 为空";
      break;
    case ProjectFileFault::notUtf8:
      fault = name + " 不是 UTF-8 文本";
      break;
    case ProjectFileFault::notJson:
      fault = name + " 已损坏（第" + std::to_string(project.faultLine) + "行第" +
              std::to_string(project.faultColumn) + "列）";
      break;
    case ProjectFileFault::notAnObject:
      fault = name + " 不是项目文件";
      break;
    case ProjectFileFault::tooLarge:
      fault = name + " 过大";
      break;
    case ProjectFileFault::unreadable:
      fault = name + " 无法读取";
      if (!project.faultReason.empty())
        fault += "（" + std::string(reasonInBrackets(project.faultReason)) + "）";
      break;
  }
  // Every fault ends the same way: the draft file that was read instead, and a note that it may be
  // older.
  std::string note = "，";
  note += fault;
  note += "，已读取 ";
  note += fileRead;
  note += "（可能较旧）";
  return note;
}

std::string replacedBytesNoteText(std::size_t replacedBytes) {
  // Zero replaced bytes give no note at all.
  if (replacedBytes == 0) return {};
  return "，" + std::to_string(replacedBytes) + " 个字节不是 UTF-8，已替换";
}

std::string correctionsUnkeptText(std::string_view reason) {
  return " 修改无法保存到修改记录：" + std::string(reasonInBrackets(reason));
}

}  // namespace talvoren
