#pragma once

namespace talvoren::app {

// What a save holds: the content page's choices, stored the moment they change, and the table
// shown again through them.

void onSavedTextsSelected();     // 保存内容: item selected
void onChosenTracksChanged();    // 选定轨道: text changed
void onSameTimeTextsSelected();  // 同时文字: item selected

// At start: the stored choices, bad ones as the defaults.
void restoreContentChoices();

}  // namespace talvoren::app
