#pragma once

namespace talvoren::app {

// Correcting a cell of the subtitle table in place, through the cell editor 修改框. The editor's
// text belongs to the cell it was opened from: Enter or leaving the editor writes it there, Esc
// gives it up.

void onTableDoubleClicked(int x, int y, int keyState);  // 列表框: double-clicked
// 列表框: key down. Enter and F2 open the focused row's text.
void onTableKeyDown(int keyCode, int keyState);
void onCellEditorKeyDown(int keyCode, int keyState);  // 修改框: key down
void onCellEditorFocusLost();                         // 修改框: focus lost

// Writes the editor's text into its cell where it differs from it: every save does first, so that
// it saves what the user sees.
void writeOpenEdit();
// Empties and disables the editor; the rows it was opened on have gone.
void clearCellEditor();

}  // namespace talvoren::app
