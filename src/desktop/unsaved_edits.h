#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "export/draft_save.h"

namespace talvoren {

// Edits in the table that no save has written yet, and what the user is asked before a step would
// throw them away.

// Asked before another draft replaces an edited table and before the program closes with one:
// the draft named as the list shows it, "“NAME”的字幕已修改，是否保存？"; without a name (rows that
// came from no draft) "字幕已修改，是否保存？".
inline constexpr char kUnsavedEditsQuestion[] = "字幕已修改，是否保存？";
std::string unsavedEditsQuestion(std::string_view draftName);

// Status part 0 while the table holds unsaved edits: the draft's name with a "*" before it.
std::string unsavedEditsStatusText(std::string_view draftName);
// Status part 0 once undo has taken back every edit since the last save.
std::string editsUndoneStatusText(std::string_view draftName);

// Asked before the program closes while a batch save has saved `done` of `total` drafts.
std::string closeDuringBatchQuestion(std::size_t done, std::size_t total);

// The three answers to the question: 是, 否, 取消.
enum class EditsAnswer { save, drop, keep };

// Whether the step that drops the edits goes on after `answer`: after 是 only when the save
// wrote the table (`saved`), so that a failed save keeps the table and shows why.
bool goesOnAfter(EditsAnswer answer, bool saved);

// Whether a save wrote everything of the table it had to: some file, and no file failed, was left
// holding other edits or was refused.
bool wroteWholeTable(const DraftSaveResult& result);

// Whether the table holds edits no save has written: a cell write that changes a cell makes
// some; a save of the whole table, or new rows, leave none.
// Corrections that could not be kept beside config.ini count too, until they are: a save of the
// file does not keep them for the next reading.
class UnsavedEdits {
 public:
  void cellWritten(bool changed) { any_ = any_ || changed; }
  void tableSaved(const DraftSaveResult& result) { any_ = any_ && !wroteWholeTable(result); }
  void tableReplaced() { any_ = unkept_ = false; }
  void correctionsKept(bool kept) { unkept_ = !kept; }
  // Undo or redo has brought the rows to what the last save wrote, or away from it.
  void rowsUndone(bool asSaved) { any_ = !asSaved; }
  bool any() const { return any_ || unkept_; }

 private:
  bool any_ = false;
  bool unkept_ = false;
};

}  // namespace talvoren
