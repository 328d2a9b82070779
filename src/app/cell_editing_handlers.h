#pragma once

#include <string>
#include <string_view>

namespace talvoren::app {

// Correcting a cell of the subtitle table in place, through the cell editor 修改框. The editor's
// text belongs to the cell it was opened from: Enter or leaving the editor writes it there, Esc
// gives it up.

void onTableDoubleClicked(int x, int y, int keyState);  // 列表框: double-clicked
// 列表框: key down. Enter and F2 open the focused row's text.
void onTableKeyDown(int keyCode, int keyState);
void onCellEditorKeyDown(int keyCode, int keyState);  // 修改框: key down
void onCellEditorFocusLost();                         // 修改框: focus lost

// The table's context menu, and the keys that reach it (the menu key; Ctrl+R restores the
// selected rows' draft words).
void onTableContextMenu(int x, int y);
void onTableMenuKeys(int keyCode, int keyState);
inline constexpr char kRestoreDraftWordsItem[] = "还原草稿原文(&R)\tCtrl+R";
inline constexpr char kRestoreWholeDraftItem[] = "全部还原草稿原文(&A)...";
inline constexpr int kShiftHeld = 1;    // in an event's key state
inline constexpr int kControlHeld = 2;  // the key state of an event with Ctrl alone held
// The table's undo and redo: Ctrl+Z; Ctrl+Y and Ctrl+Shift+Z.
void onTableEditKeys(int keyCode, int keyState);
inline constexpr char kUndoItem[] = "撤销(&U)\tCtrl+Z";
inline constexpr char kRedoItem[] = "重做(&Y)\tCtrl+Y";

// Asked before every row of the draft goes back to the draft's words.
std::string restoreWholeDraftQuestion(std::string_view draftName);

// Writes the editor's text into its cell where it differs from it: every save does first, so that
// it saves what the user sees.
void writeOpenEdit();
// Empties and disables the editor; the rows it was opened on have gone.
void clearCellEditor();

}  // namespace talvoren::app
