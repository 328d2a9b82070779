// Saving the selected drafts at once, from the draft list's context menu.
#include <windows.h>

#include <memory>
#include <utility>
#include <vector>

#include "app/control_names.h"
#include "app/draft_batch_save.h"
#include "app/draft_list_handlers.h"
#include "app/draft_list_window.h"
#include "app/main_window.h"
#include "app/subtitle_rows.h"
#include "gui/popup_menu.h"

namespace talvoren::app {
namespace {

std::unique_ptr<DraftBatchSave>& batchSave() {
  static std::unique_ptr<DraftBatchSave> batch;
  return batch;
}

bool batchRunning() {
  return batchSave() && batchSave()->running();
}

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
  return {mainWindow().edit(kSaveFolderBox).text(),
          mainWindow().comboBox(kSaveStyleList).selection(), currentExportChoices()};
}

void saveSelectedDrafts(const gui::ReportList& list) {
  std::vector<BatchDraft> drafts = selectedDrafts(list);
  if (drafts.empty() || batchRunning()) return;
  showStatusText(batchProgressText(0, drafts.size()));
  batchSave() = std::make_unique<DraftBatchSave>(
      batchTarget(), std::move(drafts),
      [](size_t done, size_t total) { showStatusText(batchProgressText(done, total)); },
      [](const BatchOutcome& outcome) { showStatusText(batchSummaryText(outcome)); });
}

// From the keyboard the menu stands below the focused row, or at the list's corner.
POINT menuPoint(const gui::ReportList& list, int x, int y) {
  if (x != -1 || y != -1) return {x, y};
  POINT at{0, 0};
  RECT row{};
  row.left = LVIR_BOUNDS;
  const int focused = list.focusedRow();
  if (focused >= 0 && SendMessageW(list.handle(), LVM_GETITEMRECT, static_cast<WPARAM>(focused),
                                   reinterpret_cast<LPARAM>(&row))) {
    at = {row.left, row.bottom};
  }
  ClientToScreen(list.handle(), &at);
  return at;
}

// Set while the menu key has opened the menu: the system may yet send its own context menu
// message for the same key (Wine does not, so the key is handled here).
bool& menuKeyPending() {
  static bool pending = false;
  return pending;
}

}  // namespace

void onDraftListMenuKeys(int keyCode) {
  if (keyCode != VK_APPS) {
    menuKeyPending() = false;
    return;
  }
  onDraftListContextMenu(-1, -1);
  menuKeyPending() = true;
}

void onDraftListContextMenu(int x, int y) {
  if (x == -1 && y == -1 && std::exchange(menuKeyPending(), false)) return;
  gui::Form* window = draftListWindow();
  if (!window || !window->isLoaded()) return;
  const gui::ReportList& list = window->reportList(kDraftList);
  const std::vector<gui::MenuItem> items = {
      {kSaveSelectedDraftsItem, !batchRunning() && !list.selectedRows().empty()}};
  const bool byKeyboard = x == -1 && y == -1;
  const int chosen = gui::popupMenu()(window->handle(), menuPoint(list, x, y), items, byKeyboard);
  if (chosen == 0) saveSelectedDrafts(list);
}

void stopBatchSave() {
  batchSave().reset();
}

std::optional<BatchProgress> runningBatchProgress() {
  if (!batchRunning()) return std::nullopt;
  return BatchProgress{batchSave()->done(), batchSave()->total()};
}

HANDLE batchSaveFinished() {
  return batchSave() ? batchSave()->finished() : nullptr;
}

}  // namespace talvoren::app
