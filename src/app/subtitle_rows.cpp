#include "app/subtitle_rows.h"

#include "app/control_names.h"
#include "app/main_window.h"
#include "app/shared_state.h"

namespace talvoren::app {
namespace {

std::string* cellOf(int row, int column) {
  std::vector<SubtitleRow>& rows = sharedState().rows;
  if (row < 0 || static_cast<size_t>(row) >= rows.size()) return nullptr;
  SubtitleRow& subtitle = rows[static_cast<size_t>(row)];
  return column == 0 ? &subtitle.timeRange : column == 1 ? &subtitle.text : nullptr;
}

}  // namespace

void showRows(std::vector<SubtitleRow> rows) {
  sharedState().rows = std::move(rows);
  sharedState().cellEdit.tableRefilled();
  gui::ReportList& table = mainWindow().reportList(kSubtitleTable);
  // Emptied first, so that the new rows show from the top with nothing selected.
  table.deleteAllRows();
  table.setRowCount(static_cast<int>(sharedState().rows.size()));
}

const std::vector<SubtitleRow>& shownRows() {
  return sharedState().rows;
}

std::string rowCell(int row, int column) {
  const std::string* cell = cellOf(row, column);
  return cell ? *cell : std::string();
}

void writeCell(int row, int column, std::string text) {
  std::string* cell = cellOf(row, column);
  if (!cell) return;
  *cell = std::move(text);
  mainWindow().reportList(kSubtitleTable).redrawRows(row, row);
}

}  // namespace talvoren::app
