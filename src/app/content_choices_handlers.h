#pragma once

namespace talvoren::app {

// What a save holds: the content page's choices, stored the moment they change, and the table
// shown again through them.

void onSavedTextsSelected();     // 保存内容: item selected
void onChosenTracksChanged();    // 选定轨道: text changed
void onSameTimeTextsSelected();  // 同时文字: item selected

// The status bar says what is wrong with the track box for the draft shown, while the chosen
// tracks are what a save holds; once the box is right, what it said before comes back. Each
// change of the choices and each import ends with this.
void sayTrackBoxProblem();

// At start: the stored choices, bad ones as the defaults.
void restoreContentChoices();

}  // namespace talvoren::app
