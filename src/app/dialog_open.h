#pragma once

#include <windows.h>

namespace talvoren::app {

// While it lives, a dialog of the program is open: the system disables the dialog's owner, and
// this disables the draft list window as well, so that no draft is opened under a dialog that
// was asked for another. The window is enabled again when it goes, whatever the dialog answered.
class DialogOpen {
 public:
  DialogOpen();
  DialogOpen(const DialogOpen&) = delete;
  DialogOpen& operator=(const DialogOpen&) = delete;
  ~DialogOpen();

 private:
  HWND disabled_ = nullptr;
};

}  // namespace talvoren::app
