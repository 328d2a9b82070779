#pragma once

namespace talvoren::app {

// The stored settings: restored once at start, written back the moment a control changes.

void startSequence();  // main window: created

void onDraftFolderChanged();  // 草稿路径: text changed
void onSaveFolderChanged();   // 保存路径: text changed
void onSaveStyleSelected();   // 保存样式: item selected
// 保存路径 shows the end of a path too long for it, and the whole path as its tip; again when the
// window's size changes.
void showSaveFolderWhole();

}  // namespace talvoren::app
