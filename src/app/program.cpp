#include "app/program.h"

#include "app/draft_list_handlers.h"
#include "app/main_window.h"
#include "app/main_window_place.h"
#include "app/shared_state.h"
#include "gui/find_dialog.h"
#include "gui/run_time.h"

namespace talvoren::app {

int main() {
  gui::initialiseRunTime();
  createSharedState();
  gui::registerExitRoutine(shutdownRoutine);
  if (!loadMainWindow()) gui::fatalError();
  gui::runMessageLoop();
  return 0;
}

void shutdownRoutine() {
  stopBatchSave();
  stopDraftListing();
  std::unique_ptr<SharedState> state = takeSharedState();
  if (!state) return;
  state->currentDraftName.clear();
  state->currentOutputName.clear();
  state->currentDraftRowKey.clear();
  state->settingsPath.clear();
  state->tableHit = {};
  state->draftHit = {};
  state->rows.clear();
  if (state->json) {
    state->json->destroy();
    state->json.reset();
  }
}

void onMainWindowDestroying() {
  storeMainWindowPlace();
  stopBatchSave();
  stopDraftListing();
  // The Find and Replace dialogs belong to this window: they go with it.
  if (sharedStateExists()) sharedState().findDialogs.reset();
  // Deferred by the run time: the draft list window goes after the main window, and only then
  // does the loop end.
  gui::Form* draftList = draftListWindow();
  if (draftList && draftList->isLoaded()) draftList->destroy();
}

}  // namespace talvoren::app
