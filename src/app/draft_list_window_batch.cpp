// Saving the selected drafts at once, from the draft list's context menu.
#include <windows.h>

#include <memory>
#include <utility>
#include <vector>

#include "app/control_names.h"
#include "app/draft_batch_save.h"
#include "app/draft_list_handlers.h"
#include "app/draft_list_window.h"
#include "app/list_menu.h"
#include "app/main_window.h"
#include "app/shared_state.h"
#include "app/subtitle_rows.h"
#include "gui/popup_menu.h"

namespace talvoren::app {
namespace {

// The one batch save of the process, kept between menu uses; starting a new batch or calling
// stopBatchSave destroys the one held before.
std::unique_ptr<DraftBatchSave>& batchSave() {
  static std::unique_ptr<DraftBatchSave> batch;
  return batch;
}

bool batchRunning() {
  return batchSave() && batchSave()->running();
}

// Selected rows that have no draft behind them are skipped, so the result may be shorter than the
// selection.
std::vector<BatchDraft> selectedDrafts(const gui::ReportList& list) {
  std::vector<BatchDraft> drafts;
  for (int row : list.selectedRows()) {
    if (const ListedDraft* draft = draftInRow(row))
      drafts.push_back({outputNameOf(*draft), draft->path, draft->timelineId});
  }
  return drafts;
}

// What the batch needs of the controls, read here on the interface thread.
BatchTarget batchTarget() {
  const SharedState& state = sharedState();
  return {mainWindow().edit(kSaveFolderBox).text(),
          mainWindow().comboBox(kSaveStyleList).selection(), currentExportChoices(),
          state.correctionStore, state.writtenFiles.get()};
}

// Does nothing when no draft is selected or a batch still runs. The status bar shows zero done
// before the batch starts, and the batch's callbacks update it after that.
void saveSelectedDrafts(const gui::ReportList& list) {
  std::vector<BatchDraft> drafts = selectedDrafts(list);
  if (drafts.empty() || batchRunning()) return;
  showStatusText(batchProgressText(0, drafts.size()));
  batchSave() = std::make_unique<DraftBatchSave>(
      batchTarget(), std::move(drafts),
      [](size_t done, size_t total) { showStatusText(batchProgressText(done, total)); },
      [](const BatchOutcome& outcome) { showStatusText(batchSummaryText(outcome)); });
}

// One watch serves both handlers below: the key handler reports keys to it, and the context-menu
// handler asks it whether a point is taken.
MenuKeyWatch& menuKeys() {
  static MenuKeyWatch watch;
  return watch;
}

void showDraftListMenu(int x, int y) {
  gui::Form* window = draftListWindow();
  if (!window || !window->isLoaded()) return;
  const gui::ReportList& list = window->reportList(kDraftList);
  const std::vector<gui::MenuItem> items = {
      {kSaveSelectedDraftsItem, !batchRunning() && !list.selectedRows().empty()}};
  // A context menu raised from the keyboard comes with the point (-1, -1), and the key handler
  // passes that same point.
  const bool byKeyboard = x == -1 && y == -1;
  const int chosen =
      gui::popupMenu()(window->handle(), listMenuPoint(list, x, y), items, byKeyboard);
  // The menu holds one item, at index 0, so any other result does nothing.
  if (chosen == 0) saveSelectedDrafts(list);
}

}  // namespace

void onDraftListMenuKeys(int keyCode) {
  if (!menuKeys().menuKeyDown(keyCode)) return;
  showDraftListMenu(-1, -1);
}

void onDraftListContextMenu(int x, int y) {
  if (menuKeys().takes(x, y)) showDraftListMenu(x, y);
}

void stopBatchSave() {
  batchSave().reset();
}

std::optional<BatchProgress> runningBatchProgress() {
  if (!batchRunning()) return std::nullopt;
  return BatchProgress{batchSave()->done(), batchSave()->total()};
}

// Null when no batch is held; otherwise the batch's own handle, which lasts only until that batch
// is replaced or reset.
HANDLE batchSaveFinished() {
  return batchSave() ? batchSave()->finished() : nullptr;
}

}  // namespace talvoren::app
