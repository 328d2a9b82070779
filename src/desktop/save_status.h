#pragma once

#include <string>
#include <string_view>

#include "export/draft_save.h"
#include "platform/local_time.h"

namespace talvoren {

// The date and time of a timed save, to the second, numbers without leading zeros: the date
// always ("2022年1月5日"), then the time down to its last part that is not zero ("16时",
// "9时5分", "0时0分7秒"); at midnight the date alone.
std::string dateTimeText(const LocalDateTime& time);

// Status part 0 after a successful Save of `fileName` (the draft's name and extension): the timed
// message with the date-time in auto-save mode 2, "保存成功" in mode 0, "首次保存成功" in any
// other mode (1, or -1 when nothing is selected).
std::string saveSuccessText(std::string_view fileName, int autoSaveMode, const LocalDateTime& now);

// Status part 0 after a successful Save As to `path`.
std::string saveAsSuccessText(std::string_view path);

// Status part 0 after a failed write: `target` is the file name for Save, the full path for Save
// As; `reason` is the system's word for it. A failure must never leave an earlier success shown.
std::string saveFailureText(std::string_view target, std::string_view reason);

// Status part 0 after a save left `fileName` as it was: it was changed since the program wrote it,
// the program has no record of writing it, or the user chose to keep it.
std::string keptFileText(std::string_view fileName, KeptBecause why);

// Asked by Save before it replaces `fileName` (the draft's name and extension) where the file is
// not as the program last wrote it.
std::string replaceChangedFileQuestion(std::string_view fileName);

// Status part 0 after a save refused by writePlace, nothing written: for a draft's document or
// its timelines, that the editor's draft files are not written over; for a file of a draft
// folder, the failure of `target` (as saveFailureText names it) and why.
std::string refusedSaveText(const WritePlace& refusal, std::string_view target);
// The refusal's reason alone, as refusedSaveText gives it: "不能覆盖剪映的草稿文件" and the like.
std::string refusalReason(const WritePlace& refusal);

// Status part 0 after a save into a folder that is a file: nothing was written.
std::string notAFolderText();

// Status part 0 after Save with an empty table: nothing was written.
std::string nothingToSaveText();

// Status part 0 after a save that wrote several files: "已保存 N 个文件", as the first read's save
// after "首次保存成功！", as the timed save after its message with the date-time.
std::string filesSavedText(std::size_t count, int autoSaveMode, const LocalDateTime& now);

// How a save was asked for: Save (named by its file names) or Save As (by its full paths, and
// no auto-save mode).
enum class SaveKind { save, saveAs };

// Status part 0 after a save that wrote or failed to write a file: its refusal (refusedSaveText);
// else that the save folder is a file; else the first failure when any failed; else the
// first file left for its edits; else the one file's message as above, its file name partFileName's
// of `draftName`; else filesSavedText.
std::string draftSaveStatusText(const DraftSaveResult& result, SaveKind kind,
                                std::string_view draftName, int saveStyle, int autoSaveMode,
                                const LocalDateTime& now);

}  // namespace talvoren
