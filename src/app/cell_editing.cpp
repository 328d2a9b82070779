#include <windows.h>

#include "app/cell_editing_handlers.h"
#include "app/control_names.h"
#include "app/list_hit_test.h"
#include "app/main_window.h"
#include "app/shared_state.h"
#include "app/subtitle_rows.h"
#include "platform/line_breaks.h"

namespace talvoren::app {
namespace {

gui::ReportList& subtitleTable() {
  return mainWindow().reportList(kSubtitleTable);
}

gui::Edit& cellEditor() {
  return mainWindow().edit(kCellEditor);
}

// The box gives its lines back with LF, as the drafts store them: a text stored with other breaks
// is what the box shows all the same, and is written only once the user changes it.
bool editorShows(std::string_view text) {
  return cellEditor().text() == withLfBreaks(text);
}

void openCell(int row, int column) {
  writeOpenEdit();
  gui::Edit& editor = cellEditor();
  const std::string text = rowCell(row, column);
  editor.setEnabled(true);
  editor.focus();
  editor.setText(text);
  sharedState().cellEdit.editorLoaded({row, column}, text);
  editor.moveCaretToEnd();
}

// Esc: the cell as it was when the editor was opened, also where a save has written the edit
// since; the editor shows it again.
void giveUpOpenEdit() {
  const CellEditGuard& guard = sharedState().cellEdit;
  if (const auto target = guard.writeBackTarget()) {
    cellEditor().setText(guard.loadedText());
    cellEditor().moveCaretToEnd();
    if (rowCell(target->row, target->column) != guard.loadedText())
      writeCell(target->row, target->column, guard.loadedText());
  }
}

// Enter, or the editor left: the edit is written, and the editor shows the cell as the rows now
// hold it (a merged row's lines joined again), so that the same text is never written twice.
void closeOpenEdit() {
  writeOpenEdit();
  if (const auto target = sharedState().cellEdit.writeBackTarget()) {
    const std::string stored = rowCell(target->row, target->column);
    if (!editorShows(stored)) cellEditor().setText(stored);
  }
}

}  // namespace

// Into the cell the editor was loaded from, never the focused one: the focus moves without the
// editor being reloaded, and an import replaces the rows under it. An unchanged text is not
// written, so that it makes no edit of its own.
void writeOpenEdit() {
  if (const auto target = sharedState().cellEdit.writeBackTarget()) {
    if (!editorShows(rowCell(target->row, target->column)))
      writeCell(target->row, target->column, cellEditor().text());
  }
}

void clearCellEditor() {
  gui::Edit& editor = cellEditor();
  // Disabled before it is emptied, so that a focus it loses on the way writes nothing: the guard
  // has been told of the new rows already.
  editor.setEnabled(false);
  editor.setText("");
}

// The handlers run before the control sees the message, which then goes on to it: the table
// still selects, scrolls and moves its own selection.

void onTableDoubleClicked(int x, int y, int) {
  HitRecord& hit = sharedState().tableHit;
  hit.x = x;
  hit.y = y;
  subItemHitTest(subtitleTable().handle(), hit);
  // The track column shows where a row comes from and takes no edit.
  if (hit.item < 0 || hit.subItem < 0 || hit.subItem > 1) return;
  openCell(hit.item, hit.subItem);
}

// The focused row is the one the user reached last, however: a click, the arrows, Home and End,
// the page keys, a Ctrl+click, or the program's own selection.
void onTableKeyDown(int keyCode, int keyState) {
  onTableMenuKeys(keyCode, keyState);
  onTableEditKeys(keyCode, keyState);
  if (keyCode != VK_RETURN && keyCode != VK_F2) return;
  const int row = subtitleTable().focusedRow();
  if (row >= 0 && row < shownRowCount()) openCell(row, 1);
}

// Ctrl+Enter and Shift+Enter type a line break, which the box does on its own.
void onCellEditorKeyDown(int keyCode, int keyState) {
  if (keyCode == VK_RETURN && (keyState & (kShiftHeld | kControlHeld)) == 0) {
    closeOpenEdit();
  } else if (keyCode == VK_ESCAPE) {
    giveUpOpenEdit();
  } else {
    return;
  }
  subtitleTable().focus();
}

// Tab, a click elsewhere, another window: the edit goes into its own cell, as a list's label
// edit does.
void onCellEditorFocusLost() {
  closeOpenEdit();
}

}  // namespace talvoren::app
