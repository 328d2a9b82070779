#include "gui/popup_menu.h"

#include <memory>
#include <type_traits>

#include "platform/utf16.h"

namespace talvoren::gui {
namespace {

struct MenuCloser {
  void operator()(HMENU menu) const { DestroyMenu(menu); }
};

}  // namespace

int showPopupMenu(HWND owner, POINT at, const std::vector<MenuItem>& items, bool byKeyboard) {
  const std::unique_ptr<std::remove_pointer_t<HMENU>, MenuCloser> menu(CreatePopupMenu());
  if (!menu) return -1;
  // Command ids start at 1: TrackPopupMenu gives 0 for no choice.
  for (size_t index = 0; index < items.size(); ++index) {
    const UINT flags = MF_STRING | (items[index].enabled ? MF_ENABLED : MF_GRAYED);
    AppendMenuW(menu.get(), flags, index + 1, toUtf16(items[index].text).c_str());
  }
  // The owner must be the foreground window, or the menu does not close when clicked away from.
  SetForegroundWindow(owner);
  // The menu's own loop takes the thread's keys while it runs: a Down waiting in the queue
  // highlights the first item, as a user's first press of Down would.
  if (byKeyboard) PostMessageW(owner, WM_KEYDOWN, VK_DOWN, 0);
  const int chosen = TrackPopupMenu(menu.get(), TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY,
                                    at.x, at.y, 0, owner, nullptr);
  return chosen - 1;
}

PopupMenu& popupMenu() {
  static PopupMenu menu = showPopupMenu;
  return menu;
}

}  // namespace talvoren::gui
