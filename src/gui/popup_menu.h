#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace talvoren::gui {

struct MenuItem {
  std::string text;
  bool enabled = true;
};

// A context menu of `items` at screen point `at`, owned by `owner`: the index of the item chosen,
// -1 when the menu was closed without a choice. Opened `byKeyboard` (the menu key, Shift+F10) it
// starts with its first item highlighted, so that Enter chooses it.
int showPopupMenu(HWND owner, POINT at, const std::vector<MenuItem>& items, bool byKeyboard);

// The menu the program shows: showPopupMenu, unless a test has put its own answer here.
using PopupMenu =
    std::function<int(HWND owner, POINT at, const std::vector<MenuItem>& items, bool byKeyboard)>;
PopupMenu& popupMenu();

}  // namespace talvoren::gui
