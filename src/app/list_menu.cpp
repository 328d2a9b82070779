/*
 * Picks a report list's context menu point: the click itself, or below the focused row, else the
 * list's corner.
 */
#include "app/list_menu.h"

#include <commctrl.h>

namespace talvoren::app {

POINT listMenuPoint(const gui::ReportList& list, int x, int y) {
  if (x != -1 || y != -1) return {x, y};
  POINT at{0, 0};
  RECT row{};
  // LVM_GETITEMRECT reads the wanted rectangle kind from left.
  row.left = LVIR_BOUNDS;
  const int focused = list.focusedRow();
  if (focused >= 0 && SendMessageW(list.handle(), LVM_GETITEMRECT, static_cast<WPARAM>(focused),
                                   reinterpret_cast<LPARAM>(&row))) {
    at = {row.left, row.bottom};
  }
  ClientToScreen(list.handle(), &at);
  return at;
}

}  // namespace talvoren::app
