#include "app/window_switching.h"

#include <windows.h>

#include "app/control_names.h"
#include "app/main_window.h"

namespace talvoren::app {
namespace {

// A window that is hidden, or disabled under a dialog, is not one to move to.
void activate(const gui::Form* form) {
  if (!form || !form->isLoaded()) return;
  const HWND window = form->handle();
  if (IsWindowVisible(window) && IsWindowEnabled(window)) SetActiveWindow(window);
}

}  // namespace

void switchToDraftListWindow() {
  activate(draftListWindow());
}

void switchToMainWindow() {
  activate(&mainWindow());
}

void switchTab(int step) {
  gui::TabControl& tabs = mainWindow().tabControl(kSettingsTabs);
  const int count = tabs.tabCount();
  if (count <= 0) return;
  const HWND page = tabs.page(tabs.selectedTab());
  const HWND focus = GetFocus();
  tabs.selectTab(((tabs.selectedTab() + step) % count + count) % count);
  if (focus && page && IsChild(page, focus)) tabs.focus();
}

}  // namespace talvoren::app
