#pragma once

#include "export/draft_save.h"

namespace talvoren::app {

// Edits in the table that no save has written yet: marked in the status bar, and asked about
// before anything throws them away.

// A cell was written; `changed` when its text is not what it was.
void noteCellWritten(bool changed);
// A save of the table ended with `result`.
void noteTableSaved(const DraftSaveResult& result);

// Before another draft replaces the table: writes an open edit and, when the table holds unsaved
// edits, asks "字幕已修改，是否保存？". True when the table may go: 否, or 是 and the save wrote
// it.
bool mayReplaceTable();
// The main window is being closed: as mayReplaceTable, then, while a batch save runs, whether to
// stop it.
bool mayCloseProgram();

}  // namespace talvoren::app
