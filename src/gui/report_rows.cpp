/*
 * Reads each row's first two cells straight from the list's own procedure: it asks for the row
 * count, then reads every cell through readCellText with one shared buffer that grows as needed.
 */
#include "gui/report_rows.h"

namespace talvoren::gui {
std::vector<std::array<std::string, 2>> readTwoCellRows(HWND list) {
  const ListProcedure send(list);
  const auto count = static_cast<int>(send(LVM_GETITEMCOUNT, 0, 0));
  std::vector<std::array<std::string, 2>> rows;
  rows.reserve(count > 0 ? static_cast<size_t>(count) : 0);
  std::wstring buffer(512, L'\0');
  for (int row = 0; row < count; ++row) {
    rows.push_back({readCellText(send, row, 0, buffer), readCellText(send, row, 1, buffer)});
  }
  return rows;
}

}  // namespace talvoren::gui
