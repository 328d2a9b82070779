#include <windows.h>

#include "app/cell_editing_handlers.h"
#include "app/control_names.h"
#include "app/list_hit_test.h"
#include "app/main_window.h"
#include "app/shared_state.h"
#include "app/subtitle_rows.h"

namespace talvoren::app {
namespace {

gui::ReportList& subtitleTable() {
  return mainWindow().reportList(kSubtitleTable);
}

gui::Edit& cellEditor() {
  return mainWindow().edit(kCellEditor);
}

// The current cell is the table hit record's item and sub-item.
void openCurrentCell() {
  const HitRecord& current = sharedState().tableHit;
  gui::Edit& editor = cellEditor();
  editor.setEnabled(true);
  editor.focus();
  editor.setText(rowCell(current.item, current.subItem));
  sharedState().cellEdit.editorLoaded({current.item, current.subItem});
  editor.moveCaretToEnd();
}

// Into the cell the editor was loaded from rather than the current cell: the arrow keys move the
// current cell without reloading the editor, and an import replaces the rows under it.
void writeBoxToCell() {
  if (const auto target = sharedState().cellEdit.writeBackTarget()) {
    writeCell(target->row, target->column, cellEditor().text());
  }
}

}  // namespace

// The handlers run before the control sees the message, which then goes on to it: the table
// still selects, scrolls and moves its own selection.

void onTableDoubleClicked(int x, int y, int) {
  HitRecord& hit = sharedState().tableHit;
  hit.x = x;
  hit.y = y;
  subItemHitTest(subtitleTable().handle(), hit);
  // The track column shows where a row comes from and takes no edit.
  if (hit.item < 0 || hit.subItem < 0 || hit.subItem > 1) return;
  openCurrentCell();
}

void onTableKeyDown(int keyCode, int) {
  HitRecord& current = sharedState().tableHit;
  switch (keyCode) {
    // The current row's subtitle text, as a double-click on it opens it.
    case VK_RETURN:
    case VK_F2:
      if (current.item < 0) break;
      current.subItem = 1;
      openCurrentCell();
      break;
    // Before the table moves its selection, so the current row becomes the row it then selects.
    case VK_UP:
      current.item = subtitleTable().firstSelectedRow() - 1;
      break;
    case VK_DOWN:
      current.item = subtitleTable().firstSelectedRow() + 1;
      break;
    default:
      break;
  }
}

// Commits an edit before the press selects another row; an empty editor is never written by a
// press, only by Enter.
void onTableMouseDown(int, int, int, int) {
  if (!cellEditor().text().empty()) writeBoxToCell();
}

void onCellEditorKeyDown(int keyCode, int) {
  if (keyCode != VK_RETURN) return;
  writeBoxToCell();
  subtitleTable().focus();
}

}  // namespace talvoren::app
