/*
 * Keeps a tab control and its page windows in step. A new tab goes after the last one, and
 * whenever the selection changes, by a call or by the user, the page at the selected index is
 * shown and every other page hidden.
 */
#include <windows.h>

#include <commctrl.h>

#include "gui/controls.h"
#include "platform/utf16.h"

namespace talvoren::gui {

void TabControl::addTab(std::string_view caption) {
  if (!handle()) return;
  std::wstring wide = toUtf16(caption);
  TCITEMW item{};
  item.mask = TCIF_TEXT;
  item.pszText = wide.data();
  const auto count = SendMessageW(handle(), TCM_GETITEMCOUNT, 0, 0);
  SendMessageW(handle(), TCM_INSERTITEMW, static_cast<WPARAM>(count),
               reinterpret_cast<LPARAM>(&item));
}

HWND TabControl::page(int index) const {
  return index >= 0 && index < static_cast<int>(pages_.size()) ? pages_[index] : nullptr;
}

int TabControl::selectedTab() const {
  if (!handle()) return -1;
  return static_cast<int>(SendMessageW(handle(), TCM_GETCURSEL, 0, 0));
}

void TabControl::selectTab(int index) {
  if (!handle()) return;
  // TCM_SETCURSEL sends no TCN_SELCHANGE, so the pages are switched here as well.
  SendMessageW(handle(), TCM_SETCURSEL, static_cast<WPARAM>(index), 0);
  showSelectedPage();
}

LRESULT TabControl::onNotify(NMHDR& header) {
  if (header.code == TCN_SELCHANGE) showSelectedPage();
  return 0;
}

void TabControl::showSelectedPage() {
  const int selected = selectedTab();
  for (int index = 0; index < static_cast<int>(pages_.size()); ++index) {
    ShowWindow(pages_[index], index == selected ? SW_SHOW : SW_HIDE);
  }
}

}  // namespace talvoren::gui
