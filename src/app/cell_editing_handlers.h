#pragma once

namespace talvoren::app {

// Correcting a cell of the subtitle table in place, through the cell editor 修改框.

void onTableDoubleClicked(int x, int y, int keyState);  // 列表框: double-clicked
// 列表框: key down. Enter and F2 open the current row's text; Up and Down move the current row.
void onTableKeyDown(int keyCode, int keyState);
void onTableMouseDown(int button, int x, int y, int keyState);  // 列表框: left or right pressed
void onCellEditorKeyDown(int keyCode, int keyState);            // 修改框: key down

}  // namespace talvoren::app
