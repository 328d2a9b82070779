/*
 * Builds the Chinese texts the window shows about unsaved edits, and decides from the user's
 * answer and a save's result whether a step that would drop the edits may go on.
 */
#include "desktop/unsaved_edits.h"

namespace talvoren {

std::string unsavedEditsQuestion(std::string_view draftName) {
  // Without a name the bare question is returned, so rows that came from no draft still get asked.
  if (draftName.empty()) return kUnsavedEditsQuestion;
  std::string question = "“";
  question += draftName;
  question += "”的";
  question += kUnsavedEditsQuestion;
  return question;
}

std::string unsavedEditsStatusText(std::string_view draftName) {
  return " 草稿：*" + std::string(draftName) + "  字幕已修改，未保存";
}

std::string editsUndoneStatusText(std::string_view draftName) {
  return " 草稿：" + std::string(draftName) + "  已撤销全部未保存的修改";
}

std::string closeDuringBatchQuestion(std::size_t done, std::size_t total) {
  return "正在保存 " + std::to_string(done) + "/" + std::to_string(total) + " 个草稿，确定退出？";
}

bool goesOnAfter(EditsAnswer answer, bool saved) {
  switch (answer) {
    case EditsAnswer::save:
      return saved;
    case EditsAnswer::drop:
      return true;
    // The keep answer (取消) breaks out to the false below, so the step stops whatever was saved.
    case EditsAnswer::keep:
      break;
  }
  return false;
}

bool wroteWholeTable(const DraftSaveResult& result) {
  // A save with nothing to save counts as not writing the table, so UnsavedEdits::tableSaved
  // leaves the edits marked.
  return !result.nothingToSave() && result.failed.empty() && result.kept.empty() && !result.refused;
}

}  // namespace talvoren
