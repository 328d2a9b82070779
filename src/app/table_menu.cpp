// The table's context menu and its keys: undo and redo of the table's changes, and putting the
// draft's own words back, for the selected rows or (after a question) for the whole draft.
#include <windows.h>

#include <numeric>
#include <string>
#include <vector>

#include "app/cell_editing_handlers.h"
#include "app/control_names.h"
#include "app/dialog_open.h"
#include "app/list_menu.h"
#include "app/main_window.h"
#include "app/shared_state.h"
#include "app/subtitle_rows.h"
#include "gui/popup_menu.h"
#include "gui/question_box.h"

namespace talvoren::app {
namespace {

gui::ReportList& subtitleTable() {
  return mainWindow().reportList(kSubtitleTable);
}

MenuKeyWatch& menuKeys() {
  static MenuKeyWatch watch;
  return watch;
}

// An open edit goes into its cell first, so that it is restored with the rest; the editor then
// lets go of a cell whose text is no longer what it shows.
void restoreRows(const std::vector<int>& rows) {
  writeOpenEdit();
  if (restoreDraftWords(rows) == 0) return;
  sharedState().cellEdit.tableRefilled();
  clearCellEditor();
}

void restoreWholeDraft() {
  std::vector<int> rows(static_cast<std::size_t>(shownRowCount()));
  std::iota(rows.begin(), rows.end(), 0);
  {
    const DialogOpen dialog;
    if (!gui::askYesNo(mainWindow().handle(),
                       restoreWholeDraftQuestion(sharedState().currentDraftName)))
      return;
  }
  restoreRows(rows);
}

void showTableMenu(int x, int y) {
  gui::ReportList& table = subtitleTable();
  const bool anyRows = shownRowCount() > 0;
  const std::vector<gui::MenuItem> items = {
      {kUndoItem, canUndoTableChange()},
      {kRedoItem, canRedoTableChange()},
      {kRestoreDraftWordsItem, anyRows && !table.selectedRows().empty()},
      {kRestoreWholeDraftItem, anyRows},
  };
  const bool byKeyboard = x == -1 && y == -1;
  const int chosen =
      gui::popupMenu()(mainWindow().handle(), listMenuPoint(table, x, y), items, byKeyboard);
  if (chosen == 0) undoTableChange();
  if (chosen == 1) redoTableChange();
  if (chosen == 2) restoreRows(table.selectedRows());
  if (chosen == 3) restoreWholeDraft();
}

}  // namespace

std::string restoreWholeDraftQuestion(std::string_view draftName) {
  return "把“" + std::string(draftName) + "”的全部字幕还原为草稿原文？已做的修改将被丢弃。";
}

void onTableContextMenu(int x, int y) {
  if (menuKeys().takes(x, y)) showTableMenu(x, y);
}

void onTableMenuKeys(int keyCode, int keyState) {
  if (menuKeys().menuKeyDown(keyCode)) showTableMenu(-1, -1);
  if (keyCode == 'R' && keyState == kControlHeld) restoreRows(subtitleTable().selectedRows());
}

// Inside the cell editor Ctrl+Z is the editor's own: these reach the table alone.
void onTableEditKeys(int keyCode, int keyState) {
  if (keyCode == 'Z' && keyState == kControlHeld) undoTableChange();
  const bool redo = (keyCode == 'Y' && keyState == kControlHeld) ||
                    (keyCode == 'Z' && keyState == (kControlHeld | kShiftHeld));
  if (redo) redoTableChange();
}

}  // namespace talvoren::app
