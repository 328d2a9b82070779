#include "app/edits_questions.h"

#include "app/cell_editing_handlers.h"
#include "app/dialog_open.h"
#include "app/draft_list_handlers.h"
#include "app/main_window.h"
#include "app/saving_handlers.h"
#include "app/shared_state.h"
#include "desktop/unsaved_edits.h"
#include "gui/question_box.h"

namespace talvoren::app {
namespace {

// While one question is open, a second close or draft switch (the question's modal loop still
// runs the program's messages) is refused rather than asked again over it.
bool& asking() {
  static bool open = false;
  return open;
}

class Asking {
 public:
  Asking() { asking() = true; }
  Asking(const Asking&) = delete;
  Asking& operator=(const Asking&) = delete;
  ~Asking() { asking() = false; }

 private:
  DialogOpen dialog_;
};

EditsAnswer askAboutEdits() {
  const Asking question;
  switch (gui::askYesNoCancel(mainWindow().handle(),
                              unsavedEditsQuestion(sharedState().currentDraftName))) {
    case gui::QuestionAnswer::yes:
      return EditsAnswer::save;
    case gui::QuestionAnswer::no:
      return EditsAnswer::drop;
    case gui::QuestionAnswer::cancel:
      break;
  }
  return EditsAnswer::keep;
}

}  // namespace

void noteCellWritten(bool changed) {
  SharedState& state = sharedState();
  state.unsaved.cellWritten(changed);
  if (changed) showStatusText(unsavedEditsStatusText(state.currentDraftName));
}

void noteTableSaved(const DraftSaveResult& result) {
  sharedState().unsaved.tableSaved(result);
  if (wroteWholeTable(result)) sharedState().history.markSaved();
}

bool mayReplaceTable() {
  if (asking()) return false;
  writeOpenEdit();
  if (!sharedState().unsaved.any()) return true;
  const EditsAnswer answer = askAboutEdits();
  // Save shows its outcome, a failure with its reason, in the status bar.
  if (answer == EditsAnswer::save) saveTable();
  return goesOnAfter(answer, !sharedState().unsaved.any());
}

bool mayCloseProgram() {
  if (!mayReplaceTable()) return false;
  const std::optional<BatchProgress> batch = runningBatchProgress();
  if (!batch) return true;
  const Asking question;
  return gui::askYesNo(mainWindow().handle(), closeDuringBatchQuestion(batch->done, batch->total));
}

}  // namespace talvoren::app
