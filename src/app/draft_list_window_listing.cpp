// The draft list is filled by a thread of its own, so a large or slow draft folder never holds up
// the windows. The thread changes the list only through messages sent to the list's window, which
// the user-interface thread carries out; it touches no object of the run time.
#include <windows.h>

#include <commctrl.h>

#include <memory>
#include <string>

#include "app/control_names.h"
#include "app/draft_list_handlers.h"
#include "app/draft_list_window.h"
#include "app/main_window.h"
#include "drafts/draft_folders.h"
#include "gui/report_rows.h"
#include "gui/window_text.h"

namespace talvoren::app {
namespace {

struct ListingWindows {
  HWND draftFolderBox;
  HWND draftList;
};

// listDrafts: the body of the listing thread. Nothing waits for it; when the process ends first,
// the thread simply ends with it.
DWORD WINAPI listDrafts(void* parameter) {
  const std::unique_ptr<ListingWindows> windows(static_cast<ListingWindows*>(parameter));
  // Another thread's window: GetWindowTextW sends it WM_GETTEXT, which its thread answers.
  const std::string folder = gui::windowText(windows->draftFolderBox);
  for (const DraftFolder& draft : listDraftFolders(folder)) {
    const HWND list = windows->draftList;
    const int row = gui::appendTwoCellRow(
        [list](UINT message, WPARAM wParam, LPARAM lParam) {
          return SendMessageW(list, message, wParam, lParam);
        },
        draft.name, draft.path);
    // The program is closing: the list is gone, and so is the reason to go on.
    if (row < 0 && !IsWindow(list)) break;
  }
  return 0;
}

void startListingThread() {
  auto windows = std::make_unique<ListingWindows>(
      ListingWindows{mainWindow().edit(kDraftFolderBox).handle(),
                     draftListWindow()->reportList(kDraftList).handle()});
  const HANDLE thread = CreateThread(nullptr, 0, listDrafts, windows.get(), 0, nullptr);
  if (!thread) return;
  windows.release();  // the thread owns it now
  CloseHandle(thread);
}

}  // namespace

void onDraftListWindowCreated() {
  placeDraftListWindow();
  startListingThread();
}

}  // namespace talvoren::app
