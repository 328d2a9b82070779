#pragma once

namespace talvoren::app {

// The stored settings: restored once at start, written back the moment a control changes.

void startSequence();  // main window: created

void onDraftFolderChanged();  // 草稿路径: text changed
void onSaveFolderChanged();   // 保存路径: text changed
void onSaveStyleSelected();   // 保存样式: item selected

}  // namespace talvoren::app
