#include "app/subtitle_rows.h"

#include "app/cell_editing_handlers.h"
#include "app/control_names.h"
#include "app/edits_questions.h"
#include "app/main_window.h"
#include "app/shared_state.h"
#include "desktop/content_choices.h"
#include "desktop/import_status.h"
#include "desktop/table_rows.h"

namespace talvoren::app {
namespace {

const RowMembers* membersOf(int row) {
  const std::vector<RowMembers>& shown = sharedState().shown;
  if (row < 0 || static_cast<size_t>(row) >= shown.size()) return nullptr;
  return &shown[static_cast<size_t>(row)];
}

}  // namespace

void showRows(std::vector<SubtitleRow> rows, DraftCanvas canvas) {
  sharedState().rows = std::move(rows);
  sharedState().canvas = canvas;
  sharedState().unsaved.tableReplaced();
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

std::vector<std::string> rowCellLines(int row, int column) {
  const RowMembers* members = membersOf(row);
  return members ? tableCellLines(sharedState().rows, *members, column)
                 : std::vector<std::string>();
}

void writeCell(int row, int column, std::string text) {
  const RowMembers* members = membersOf(row);
  if (!members) return;
  SharedState& state = sharedState();
  const bool changed = tableCellText(state.rows, *members, column) != text;
  std::vector<SubtitleRow> before;
  for (const std::size_t member : *members) before.push_back(state.rows[member]);
  writeTableCell(state.rows, *members, column, text);
  for (std::size_t k = 0; k < before.size(); ++k)
    state.corrections[state.timelineId].noteEdit(before[k], state.rows[(*members)[k]]);
  mainWindow().reportList(kSubtitleTable).redrawRows(row, row);
  noteCellWritten(changed);
  if (changed) keepCorrections();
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
  SharedState& state = sharedState();
  TimelineCorrections& corrections = state.corrections[state.timelineId];
  std::size_t restored = 0;
  for (const int row : tableRows) {
    const RowMembers* members = membersOf(row);
    if (!members) continue;
    for (const std::size_t member : *members) restored += corrections.restore(state.rows[member]);
  }
  if (restored == 0) return 0;
  mainWindow().reportList(kSubtitleTable).redrawRows(0, shownRowCount() - 1);
  noteCellWritten(true);
  keepCorrections();
  return restored;
}

}  // namespace talvoren::app
