#pragma once

namespace talvoren::app {

// F6 moves the keyboard between the program's two windows: each is activated with the focus on
// the control that last had it there (the draft list window's one list at first).
void switchToDraftListWindow();  // main window: F6
void switchToMainWindow();       // draft list window: F6

}  // namespace talvoren::app
