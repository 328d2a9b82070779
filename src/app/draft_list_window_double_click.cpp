#include "app/control_names.h"
#include "app/draft_import.h"
#include "app/draft_list_handlers.h"
#include "app/draft_list_window.h"
#include "app/list_hit_test.h"
#include "app/main_window.h"
#include "app/saving_handlers.h"
#include "app/shared_state.h"

namespace talvoren::app {

void onDraftListDoubleClicked(int x, int y, int) {
  gui::Form* window = draftListWindow();
  if (!window) return;
  gui::ReportList& list = window->reportList(kDraftList);
  HitRecord& hit = sharedState().draftHit;
  hit.x = x;
  hit.y = y;
  subItemHitTest(list.handle(), hit);
  if (hit.item < 0 || hit.subItem < 0) return;
  sharedState().currentDraftName = list.cell(hit.item, 0);
  // A draft that gave no rows is never saved: its file may hold the subtitles of an earlier
  // version, and the status bar keeps the reason.
  if (importDraft(list.cell(hit.item, 1))) saveAfterImport();
}

}  // namespace talvoren::app
