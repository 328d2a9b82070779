#pragma once

#include <windows.h>

#include "app/draft_list_handlers.h"
#include "gui/run_time.h"

namespace talvoren::test {

// Dispatches messages until the current draft listing's "listing finished" notice: then every
// draft is in the list. Bounded, so that a lost notice fails instead of hanging.
inline bool waitForDraftListing() {
  const HANDLE finished = app::draftListingFinished();
  if (!finished) return false;
  const ULONGLONG deadline = GetTickCount64() + 30000;
  for (;;) {
    const ULONGLONG now = GetTickCount64();
    if (now >= deadline) return false;
    const DWORD answer = MsgWaitForMultipleObjectsEx(
        1, &finished, static_cast<DWORD>(deadline - now), QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    if (answer == WAIT_OBJECT_0) return true;
    if (answer != WAIT_OBJECT_0 + 1) return false;
    gui::processPendingEvents();
  }
}

}  // namespace talvoren::test
