#pragma once

namespace talvoren::app {

// The main window's size, place and maximised state, kept in config.ini from one run to the next.

// At the start, before the window is shown: the stored place, where one is stored and it stands
// on a screen; shown maximised when it was. True when a stored place was taken.
bool restoreMainWindowPlace();
// What the start made of the window's place; what the close compares with.
void noteMainWindowPlaceAtStart();
// At the close: stores the place where the user changed it.
void storeMainWindowPlace();
// Whether this run's place came from config.ini (the draft list then makes no room of its own).
bool mainWindowPlaceRestored();

// 列表框, a column's width dragged by the user: the time and track columns' are stored.
void onTableColumnResized(int column);

}  // namespace talvoren::app
