#include <windows.h>

#include <string>

#include "app/control_names.h"
#include "app/draft_import.h"
#include "app/draft_list_handlers.h"
#include "app/draft_list_window.h"
#include "app/edits_questions.h"
#include "app/list_hit_test.h"
#include "app/main_window.h"
#include "app/saving_handlers.h"
#include "app/shared_state.h"
#include "app/window_switching.h"
#include "drafts/listed_draft.h"

namespace talvoren::app {

namespace {

void openDraft(int row) {
  const ListedDraft* draft = draftInRow(row);
  if (!draft) return;
  // Copied: the listing may replace the rows while the question is open or the import runs.
  const std::string name = draft->name, outputName = draft->outputName;
  const std::string folder = draft->path, timelineId = draft->timelineId;
  const std::string rowKey = draftRowKey(*draft);
  if (!mayReplaceTable()) {
    // The press that asked selected the row it was on; the table still shows the other draft.
    selectShownDraftRow();
    // The question's box gave the activation back to its owner, the main window: the user was in
    // the list, and stays there.
    switchToDraftListWindow();
    return;
  }
  sharedState().currentDraftName = name;
  sharedState().currentOutputName = outputName;
  sharedState().currentDraftRowKey = rowKey;
  selectShownDraftRow();
  // A draft that gave no rows is never saved: its file may hold the subtitles of an earlier
  // version, and the status bar keeps the reason.
  if (importDraft(folder, timelineId)) saveAfterImport();
}

}  // namespace

void onDraftListDoubleClicked(int x, int y, int) {
  gui::Form* window = draftListWindow();
  if (!window) return;
  gui::ReportList& list = window->reportList(kDraftList);
  HitRecord& hit = sharedState().draftHit;
  hit.x = x;
  hit.y = y;
  subItemHitTest(list.handle(), hit);
  if (hit.item < 0 || hit.subItem < 0) return;
  openDraft(hit.item);
}

void onDraftListKeyDown(int keyCode, int keyState) {
  gui::Form* window = draftListWindow();
  if (!window) return;
  gui::ReportList& list = window->reportList(kDraftList);
  onDraftListMenuKeys(keyCode);
  // An owner-data list has no Ctrl+A of its own.
  if (keyCode == 'A' && keyState == 2) list.selectAllRows();
  if (keyCode != VK_RETURN) return;
  const int row = list.focusedRow();
  if (row >= 0 && row < list.rowCount()) openDraft(row);
}

}  // namespace talvoren::app
