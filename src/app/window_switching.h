#pragma once

namespace talvoren::app {

// F6 moves the keyboard between the program's two windows: each is activated with the focus on
// the control that last had it there (the draft list window's one list at first).
void switchToDraftListWindow();  // main window: F6
void switchToMainWindow();       // draft list window: F6

// Ctrl+Tab and Ctrl+PgDn (step 1), Ctrl+Shift+Tab and Ctrl+PgUp (step -1) in the main window: the
// next or the previous tab of 高级选择夹, round from the last to the first. A focus left on the
// page that goes out of sight moves to the tab strip.
void switchTab(int step);

}  // namespace talvoren::app
