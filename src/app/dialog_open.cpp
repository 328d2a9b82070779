/*
 * Disables the draft list window while a dialog lives, and enables it again only if this object
 * was the one that disabled it.
 */
#include "app/dialog_open.h"

#include "app/main_window.h"

namespace talvoren::app {

DialogOpen::DialogOpen() {
  const gui::Form* draftList = draftListWindow();
  if (!draftList || !draftList->isLoaded() || !IsWindowEnabled(draftList->handle())) return;
  disabled_ = draftList->handle();
  EnableWindow(disabled_, FALSE);
}

DialogOpen::~DialogOpen() {
  if (disabled_ && IsWindow(disabled_)) EnableWindow(disabled_, TRUE);
}

}  // namespace talvoren::app
