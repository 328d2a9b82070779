/*
 * Builds the status-bar texts and the overwrite question that follow a save, from the save's
 * outcome. Small pieces are concatenated by joined, and dateTimeText feeds the timed-save texts.
 * draftSaveStatusText picks among the other builders in a fixed priority: refusal, a folder that
 * is a file, nothing to save, first failure, first kept file, then the written files. Each status
 * text starts with a space; the question and the bare date do not.
 */
#include "desktop/save_status.h"

#include <initializer_list>

#include "desktop/auto_save.h"
#include "export/output_file.h"
#include "platform/number_text.h"
#include "platform/path_parts.h"

namespace talvoren {
namespace {

// Pieces appended one by one (GCC 12 sees a false overlap in a one-letter literal + string).
std::string joined(std::initializer_list<std::string_view> pieces) {
  // An empty list yields an empty string.
  std::string text;
  for (const std::string_view piece : pieces) text += piece;
  return text;
}

}  // namespace

std::string dateTimeText(const LocalDateTime& time) {
  std::string text = integerToText(time.year) + "年" + integerToText(time.month) + "月" +
                     integerToText(time.day) + "日";
  // Each smaller unit forces the larger ones: 12:00:30 sets withMinute from its second, so the
  // text reads "12时0分30秒", while 12:00:00 stops at "12时".
  const bool withMinute = time.second != 0 || time.minute != 0;
  const bool withHour = withMinute || time.hour != 0;
  if (withHour) text += integerToText(time.hour) + "时";
  if (withMinute) text += integerToText(time.minute) + "分";
  if (time.second != 0) text += integerToText(time.second) + "秒";
  return text;
}

std::string saveSuccessText(std::string_view fileName, int autoSaveMode, const LocalDateTime& now) {
  // A timed save names no file: the message carries the date-time of `now` instead.
  if (autoSaveMode == kAutoSaveTimed) return joined({" 定时保存成功！", dateTimeText(now)});
  // Mode off reads as a plain success; every other mode that is not timed, including -1, reads as
  // the first save.
  return joined(
      {" ", fileName, autoSaveMode == kAutoSaveOff ? "  保存成功！" : "  首次保存成功！"});
}

std::string saveAsSuccessText(std::string_view path) {
  return joined({" 另存为 ", path, "  成功！"});
}

std::string saveFailureText(std::string_view target, std::string_view reason) {
  return joined({" ", target, "  保存失败：", reason});
}

std::string keptFileText(std::string_view fileName, KeptBecause why) {
  switch (why) {
    case KeptBecause::changedSince:
      return joined({" 已有修改过的 ", fileName, "，未覆盖"});
    case KeptBecause::notOurs:
      return joined({" 已有 ", fileName, "（不是本程序保存的），未覆盖"});
    case KeptBecause::clash:
      return joined({" ", fileName, " 与另一个草稿的文件同名，未保存"});
    case KeptBecause::declined:
      // A declined overwrite, like any value the cases above do not return for, gets the plain
      // message that the file was not overwritten.
      break;
  }
  return joined({" 已有 ", fileName, "，未覆盖"});
}

std::string replaceChangedFileQuestion(std::string_view fileName) {
  return joined({fileName, " 在程序外被修改过，是否覆盖？"});
}

std::string refusalReason(const WritePlace& refusal) {
  switch (refusal.refusal) {
    case WriteRefusal::newInDraftFolder:
      return "剪映的草稿文件夹中只能新建字幕文件";
    case WriteRefusal::notOursInDraftFolder:
      return "不能覆盖剪映草稿文件夹中不是本程序保存的文件";
    // Every other refusal concerns the editor's own draft files.
    default:
      return "不能覆盖剪映的草稿文件";
  }
}

std::string refusedSaveText(const WritePlace& refusal, std::string_view target) {
  const std::string reason = refusalReason(refusal);
  // The two draft-folder refusals name the target and read as a failed save; the others are the
  // reason alone after a space, with no file named.
  switch (refusal.refusal) {
    case WriteRefusal::newInDraftFolder:
    case WriteRefusal::notOursInDraftFolder:
      return saveFailureText(target, reason);
    default:
      return " " + reason;
  }
}

std::string notAFolderText() {
  return joined({" ", kNotAFolderReason});
}

std::string nothingToSaveText() {
  return " 没有可保存的字幕";
}

std::string filesSavedText(std::size_t count, int autoSaveMode, const LocalDateTime& now) {
  // integerToText takes a signed 64-bit number, hence the cast of the count.
  const std::string saved = "已保存 " + integerToText(static_cast<int64_t>(count)) + " 个文件";
  switch (autoSaveMode) {
    case kAutoSaveOff:
      return " " + saved;
    case kAutoSaveTimed:
      return joined({" 定时保存成功！", dateTimeText(now), "  ", saved});
    // Any mode that is neither off nor timed reads as the first save.
    default:
      return joined({" ", saved, "  首次保存成功！"});
  }
}

std::string draftSaveStatusText(const DraftSaveResult& result, SaveKind kind,
                                std::string_view draftName, int saveStyle, int autoSaveMode,
                                const LocalDateTime& now) {
  // Save As names files by their full paths; Save rebuilds each name from the draft's name, the
  // file's track and the extension that saveStyle gives.
  const auto named = [&](const SaveFile& file) {
    return kind == SaveKind::saveAs
               ? file.path
               : partFileName(draftName, file.track, outputExtension(saveStyle));
  };
  // The checks run in priority order, so a refusal hides every other outcome and a failure hides
  // kept or written files; only the front entry of failed or kept is reported.
  if (result.refused) {
    const std::string_view refused = result.refusedPath;
    return refusedSaveText(result.refusal,
                           kind == SaveKind::saveAs ? refused : lastPathPart(refused));
  }
  if (result.notAFolder) return notAFolderText();
  if (result.nothingToSave()) return nothingToSaveText();
  if (!result.failed.empty()) {
    return saveFailureText(named(result.failed.front()), result.failed.front().reason);
  }
  if (!result.kept.empty()) {
    return keptFileText(named(result.kept.front()), result.kept.front().keptBecause);
  }
  if (result.written.size() > 1) {
    // Save As carries no auto-save mode, so mode 0, off, gives the plain count.
    return filesSavedText(result.written.size(), kind == SaveKind::saveAs ? 0 : autoSaveMode, now);
  }
  // Here at most one file was written; its name goes into the Save As or the Save message.
  const std::string name = named(result.written.front());
  return kind == SaveKind::saveAs ? saveAsSuccessText(name)
                                  : saveSuccessText(name, autoSaveMode, now);
}

}  // namespace talvoren
