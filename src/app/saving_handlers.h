#pragma once

namespace talvoren::app {

// Saving the table: by hand, after an import, and on the auto-save timer.

void saveTable();    // 保存: clicked
void saveTableAs();  // 另存为: clicked
// The same save when the user did not ask for it at that moment (after a read, on the timer): a
// file holding edits it did not make is left as it is (see export/edited_files.h).
void saveTableUnasked();
// The unasked save right after an import, whose message ends as the import's did about the
// draft's kept corrections.
void saveTableAfterImport();

void onBrowseSaveFolder();       // 路径设置2: clicked
void onOpenSaveFolderClicked();  // 路径打开: clicked

void onAutoSaveModeSelected();  // 自动保存模式: item selected
void onIntervalChanged();       // 时间间隔: text changed
void onAutoSaveTimer();         // 时钟: period elapsed

// After a double-click import that gave rows: in auto-save mode 1 the table is saved once.
void saveAfterImport();

}  // namespace talvoren::app
