#include "gui/report_rows.h"

namespace talvoren::gui {
namespace {

// LVM_GETITEMTEXTW says nothing about truncation: the buffer grows until the text no longer
// fills it. `buffer` is kept from cell to cell, so most cells need one message.
std::string cellText(const ListProcedure& send, int row, int column, std::wstring& buffer) {
  for (;;) {
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = buffer.data();
    item.cchTextMax = static_cast<int>(buffer.size());
    const auto copied = static_cast<size_t>(
        send(LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item)));
    if (copied + 1 < buffer.size()) return toUtf8(std::wstring_view(buffer.data(), copied));
    buffer.assign(buffer.size() * 2, L'\0');
  }
}

}  // namespace

std::vector<std::array<std::string, 2>> readTwoCellRows(HWND list) {
  const ListProcedure send(list);
  const auto count = static_cast<int>(send(LVM_GETITEMCOUNT, 0, 0));
  std::vector<std::array<std::string, 2>> rows;
  rows.reserve(count > 0 ? static_cast<size_t>(count) : 0);
  std::wstring buffer(512, L'\0');
  for (int row = 0; row < count; ++row) {
    rows.push_back({cellText(send, row, 0, buffer), cellText(send, row, 1, buffer)});
  }
  return rows;
}

}  // namespace talvoren::gui
