#pragma once

namespace talvoren::app {

// Ctrl+F and Ctrl+H: the system's Find and Replace dialogs for the subtitle table's texts. A word
// found is selected in its row, which is scrolled into view and focused, so that F2 edits it;
// Replace All changes every match as one step that undo takes back whole.
void showFindDialog();
void showReplaceDialog();
// F3 and Shift+F3: the next or the previous match of the last word asked for.
void findAgain(bool forward);

}  // namespace talvoren::app
