#include "app/subtitle_rows.h"

#include "app/cell_editing_handlers.h"
#include "app/control_names.h"
#include "app/edits_questions.h"
#include "app/main_window.h"
#include "app/shared_state.h"
#include "desktop/content_choices.h"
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
  const bool changed = tableCellText(sharedState().rows, *members, column) != text;
  writeTableCell(sharedState().rows, *members, column, text);
  mainWindow().reportList(kSubtitleTable).redrawRows(row, row);
  noteCellWritten(changed);
}

}  // namespace talvoren::app
