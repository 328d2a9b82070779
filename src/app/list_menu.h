#pragma once

#include <windows.h>

#include "gui/controls.h"

namespace talvoren::app {

// A report list's context menu, opened by a right click, Shift+F10 or the menu key.

// Where the menu stands: at the click, or from the keyboard (x and y -1) below the focused row,
// or at the list's corner.
POINT listMenuPoint(const gui::ReportList& list, int x, int y);

// The menu key is handled on its key down, since Wine sends no context menu message for it; the
// system may yet send its own for the same key, which is then passed over.
class MenuKeyWatch {
 public:
  // Every key down on the list: true for the menu key, whose menu the caller then opens.
  bool menuKeyDown(int keyCode) {
    pending_ = keyCode == VK_APPS;
    return pending_;
  }
  // Every context menu message: false for the one the menu key's menu has answered already.
  bool takes(int x, int y) {
    const bool fromMenuKey = x == -1 && y == -1 && pending_;
    pending_ = false;
    return !fromMenuKey;
  }

 private:
  bool pending_ = false;
};

}  // namespace talvoren::app
