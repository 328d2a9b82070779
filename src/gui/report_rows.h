#pragma once

#include <windows.h>

#include <commctrl.h>

#include <array>
#include <climits>
#include <string>
#include <string_view>
#include <vector>

#include "platform/utf16.h"

namespace talvoren::gui {

// Sends messages straight to a report list's own window procedure, past the run time's subclass,
// which only turns key and mouse messages into events: under Wine each message through a subclass
// costs a call to the server, ten times the cost of a row.
class ListProcedure {
 public:
  explicit ListProcedure(HWND list)
      : list_(list), procedure_(reinterpret_cast<WNDPROC>(GetClassLongPtrW(list, GCLP_WNDPROC))) {}
  LRESULT operator()(UINT message, WPARAM wParam, LPARAM lParam) const {
    return procedure_ ? CallWindowProcW(procedure_, list_, message, wParam, lParam) : 0;
  }

 private:
  HWND list_;
  WNDPROC procedure_;
};

// Appends a row of two cells to a report list; its index, or -1 when it could not be added.
// `send(message, wParam, lParam)` carries each message to the list: SendMessageW from another
// thread, or a direct call of the list's own procedure past the run time's subclass.
template <typename Send>
int appendTwoCellRow(Send send, std::string_view column0, std::string_view column1) {
  std::wstring first = toUtf16(column0);
  std::wstring second = toUtf16(column1);
  LVITEMW item{};
  item.mask = LVIF_TEXT;
  item.iItem = INT_MAX;  // past the end: appended
  item.pszText = first.data();
  const auto row = static_cast<int>(send(LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
  if (row < 0) return -1;
  item.iSubItem = 1;
  item.pszText = second.data();
  send(LVM_SETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
  return row;
}

// A cell's text, sent for through `send` as appendTwoCellRow sends. LVM_GETITEMTEXTW says nothing
// about truncation: `buffer` grows until the text no longer fills it, and is kept from cell to cell
// by a caller reading many, so that most cells need one message.
template <typename Send>
std::string readCellText(Send send, int row, int column, std::wstring& buffer) {
  if (buffer.size() < 2) buffer.assign(256, L'\0');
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

// Every row's first two cells, in one pass through the list's own window procedure.
std::vector<std::array<std::string, 2>> readTwoCellRows(HWND list);

}  // namespace talvoren::gui
