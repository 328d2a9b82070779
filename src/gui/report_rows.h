#pragma once

#include <windows.h>

#include <commctrl.h>

#include <climits>
#include <string>
#include <string_view>

#include "platform/utf16.h"

namespace talvoren::gui {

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

}  // namespace talvoren::gui
