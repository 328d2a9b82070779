#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "drafts/draft_canvas.h"
#include "desktop/text_search.h"
#include "drafts/subtitle_row.h"
#include "export/export_choices.h"

namespace talvoren::app {

// The rows the import produced are the data; the subtitle table is a view of them that asks for
// the texts it paints: the rows the save choices keep (see desktop/table_rows.h). A cell edit
// writes into the rows, and every save builds its bytes from them through the same choices.

// Replaces every row, and the table shows the new ones from the top.
void showRows(std::vector<SubtitleRow> rows, DraftCanvas canvas = {});
// Shows the rows again after the save choices changed, from the top.
void reshowRows();
const std::vector<SubtitleRow>& importedRows();
const DraftCanvas& importedCanvas();
// How many rows the table shows.
int shownRowCount();

// The choices the content controls make.
ExportChoices currentExportChoices();

// Column 0 is the time range, 1 the text, 2 the text track; a cell no row has reads as "".
// Only columns 0 and 1 take a write.
std::string rowCell(int row, int column);
void writeCell(int row, int column, std::string text);
// A write that changes a cell changes the corrections of its draft's subtitles, which are kept
// beside config.ini at once (keepCorrections).
// Writes the shown draft's corrections beside config.ini; where that fails the status bar says why
// and the table stays marked as edited. True when they were kept.
bool keepCorrections();
// Puts the draft's own words and times back into the table rows given, forgetting their
// corrections; the number of subtitles that had any.
std::size_t restoreDraftWords(const std::vector<int>& tableRows);
// The row alone selected, in view, focused, and the table with the keyboard focus: F2 edits it.
void goToRow(int row);

// Every match of `word` in the text column replaced, as one change; how many were replaced.
std::size_t replaceEverywhere(std::string_view word, std::string_view replacement,
                              const SearchOptions& options);

// The last change to the rows taken back, or taken again after it was taken back (a cell
// written, a replace-all, the draft's words put back), with the corrections it made; false where
// there is none. Back at what the last save wrote, the table is no longer marked as edited.
bool undoTableChange();
bool redoTableChange();
bool canUndoTableChange();
bool canRedoTableChange();

// A cell's lines as a row `linesPerRow` lines tall shows them one under the other (see
// tableCellLines); a cell no row has has none.
std::vector<std::string> rowCellLines(int row, int column, int linesPerRow);

}  // namespace talvoren::app
