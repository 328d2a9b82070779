#include "app/subtitle_rows.h"

#include <algorithm>
#include <set>

#include "app/cell_editing_handlers.h"
#include "app/control_names.h"
#include "app/edits_questions.h"
#include "app/main_window.h"
#include "app/shared_state.h"
#include "desktop/content_choices.h"
#include "desktop/import_status.h"
#include "desktop/table_rows.h"
#include "desktop/text_search.h"
#include "desktop/unsaved_edits.h"

namespace talvoren::app {
namespace {

const RowMembers* membersOf(int row) {
  const std::vector<RowMembers>& shown = sharedState().shown;
  if (row < 0 || static_cast<size_t>(row) >= shown.size()) return nullptr;
  return &shown[static_cast<size_t>(row)];
}

TimelineCorrections& shownCorrections() {
  SharedState& state = sharedState();
  return state.corrections[state.timelineId];
}

void redrawAllRows() {
  mainWindow().reportList(kSubtitleTable).redrawRows(0, shownRowCount() - 1);
}

// The source rows a change reaches, as they were before it, and the corrections then: one step of
// the history once the change is made.
class RowsChange {
 public:
  RowsChange() { step_.correctionsBefore = shownCorrections(); }

  void touches(const RowMembers& members) {
    for (const std::size_t member : members) {
      if (!reached_.insert(member).second) continue;
      step_.rows.push_back({member, sharedState().rows[member], {}});
    }
  }

  // Into the history where a row changed; true then.
  bool record() {
    const std::vector<SubtitleRow>& rows = sharedState().rows;
    std::erase_if(step_.rows, [&](const RowChange& row) { return rows[row.index] == row.before; });
    if (step_.rows.empty()) return false;
    for (RowChange& row : step_.rows) row.after = rows[row.index];
    step_.correctionsAfter = shownCorrections();
    sharedState().history.record(std::move(step_));
    return true;
  }

 private:
  TableStep step_;
  std::set<std::size_t> reached_;
};

// A cell's new text or time written into its members, and their corrections noted; whether it
// changed the cell. Nothing is kept or redrawn: a change of many cells does that once.
bool writeCellInto(RowsChange& change, int row, int column, std::string_view text) {
  const RowMembers* members = membersOf(row);
  if (!members) return false;
  SharedState& state = sharedState();
  const bool changed = tableCellText(state.rows, *members, column) != text;
  change.touches(*members);
  std::vector<SubtitleRow> before;
  for (const std::size_t member : *members) before.push_back(state.rows[member]);
  writeTableCell(state.rows, *members, column, text);
  for (std::size_t k = 0; k < before.size(); ++k)
    shownCorrections().noteEdit(before[k], state.rows[(*members)[k]]);
  return changed;
}

// The change made: into the history, the table marked, and the corrections kept.
void finishChange(RowsChange& change, bool changed) {
  change.record();
  noteCellWritten(changed);
  if (changed) keepCorrections();
}

// The table row that shows a source row; -1 where none does (the save choices leave it out).
int tableRowOf(std::size_t source) {
  const std::vector<RowMembers>& shown = sharedState().shown;
  for (std::size_t row = 0; row < shown.size(); ++row) {
    if (std::ranges::find(shown[row], source) != shown[row].end()) return static_cast<int>(row);
  }
  return -1;
}

// Undo (`after` false) or redo of a step: its rows and corrections as they were before or after
// it. The editor lets go of its cell, whose text may be no longer what it shows.
void putStepRows(const TableStep& step, bool after) {
  SharedState& state = sharedState();
  for (const RowChange& row : step.rows) state.rows[row.index] = after ? row.after : row.before;
  shownCorrections() = after ? step.correctionsAfter : step.correctionsBefore;
  state.cellEdit.tableRefilled();
  clearCellEditor();
  redrawAllRows();
  if (!step.rows.empty()) goToRow(tableRowOf(step.rows.front().index));
  const bool asSaved = state.history.atSavedPoint();
  state.unsaved.rowsUndone(asSaved);
  showStatusText(asSaved ? editsUndoneStatusText(state.currentDraftName)
                         : unsavedEditsStatusText(state.currentDraftName));
  keepCorrections();
}

}  // namespace

void showRows(std::vector<SubtitleRow> rows, DraftCanvas canvas) {
  sharedState().rows = std::move(rows);
  sharedState().canvas = canvas;
  sharedState().unsaved.tableReplaced();
  sharedState().history.clear();
  reshowRows();
}

void reshowRows() {
  SharedState& state = sharedState();
  const ExportChoices choices = currentExportChoices();
  state.shown = tableRowMembers(state.rows, choices);
  state.cellEdit.tableRefilled();
  clearCellEditor();
  gui::ReportList& table = mainWindow().reportList(kSubtitleTable);
  table.setLinesPerRow(tableRowLines(choices));
  // Emptied first, so that the new rows show from the top with nothing selected.
  table.deleteAllRows();
  table.setRowCount(static_cast<int>(state.shown.size()));
}

const std::vector<SubtitleRow>& importedRows() {
  return sharedState().rows;
}

const DraftCanvas& importedCanvas() {
  return sharedState().canvas;
}

int shownRowCount() {
  return static_cast<int>(sharedState().shown.size());
}

ExportChoices currentExportChoices() {
  gui::Form& main = mainWindow();
  return exportChoicesOf(main.comboBox(kSavedTextsList).selection(),
                         main.edit(kChosenTracksBox).text(),
                         main.comboBox(kSameTimeTextsList).selection());
}

std::string rowCell(int row, int column) {
  const RowMembers* members = membersOf(row);
  return members ? tableCellText(sharedState().rows, *members, column) : std::string();
}

void goToRow(int row) {
  if (row < 0 || row >= shownRowCount()) return;
  gui::ReportList& table = mainWindow().reportList(kSubtitleTable);
  table.selectRows({row}, row);
  table.showRow(row);
  table.focus();
}

std::vector<std::string> rowCellLines(int row, int column, int linesPerRow) {
  const RowMembers* members = membersOf(row);
  return members ? tableCellLines(sharedState().rows, *members, column, linesPerRow)
                 : std::vector<std::string>();
}

void writeCell(int row, int column, std::string text) {
  RowsChange change;
  const bool changed = writeCellInto(change, row, column, text);
  mainWindow().reportList(kSubtitleTable).redrawRows(row, row);
  finishChange(change, changed);
}

bool keepCorrections() {
  SharedState& state = sharedState();
  // Rows that no draft gave have no draft to keep their corrections for.
  if (state.draftIdentity.folder.empty()) return true;
  const FileWriteResult kept = state.correctionStore.save(state.draftIdentity, state.corrections);
  state.unsaved.correctionsKept(kept.ok);
  if (!kept.ok) showStatusText(correctionsUnkeptText(kept.reason));
  return kept.ok;
}

std::size_t restoreDraftWords(const std::vector<int>& tableRows) {
  RowsChange change;
  TimelineCorrections& corrections = shownCorrections();
  std::size_t restored = 0;
  for (const int row : tableRows) {
    const RowMembers* members = membersOf(row);
    if (!members) continue;
    change.touches(*members);
    for (const std::size_t member : *members)
      restored += corrections.restore(sharedState().rows[member]);
  }
  if (restored == 0) return 0;
  redrawAllRows();
  finishChange(change, true);
  return restored;
}

std::size_t replaceEverywhere(std::string_view word, std::string_view replacement,
                              const SearchOptions& options) {
  RowsChange change;
  std::size_t replaced = 0;
  for (int row = 0; row < shownRowCount(); ++row) {
    const std::string text = rowCell(row, 1);
    std::size_t inRow = 0;
    const std::string after = replacedMatches(text, word, replacement, options, inRow);
    if (inRow == 0) continue;
    replaced += inRow;
    writeCellInto(change, row, 1, after);
  }
  if (replaced == 0) return 0;
  redrawAllRows();
  finishChange(change, true);
  return replaced;
}

bool undoTableChange() {
  const TableStep* step = sharedState().history.undo();
  if (step) putStepRows(*step, false);
  return step != nullptr;
}

bool redoTableChange() {
  const TableStep* step = sharedState().history.redo();
  if (step) putStepRows(*step, true);
  return step != nullptr;
}

bool canUndoTableChange() {
  return sharedState().history.canUndo();
}

bool canRedoTableChange() {
  return sharedState().history.canRedo();
}

}  // namespace talvoren::app
