#include "app/window_switching.h"

#include <windows.h>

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

}  // namespace talvoren::app
