#include "app/draft_import.h"
#include "app/control_names.h"

#include <windows.h>

#include <cstdint>

#include "app/content_choices_handlers.h"
#include "app/main_window.h"
#include "app/shared_state.h"
#include "app/subtitle_rows.h"
#include "desktop/import_status.h"
#include "drafts/draft_reading.h"

namespace talvoren::app {
namespace {

class DraftListDisabled {
 public:
  DraftListDisabled() : list_(draftListControl()) {
    if (list_) EnableWindow(list_, FALSE);
  }
  DraftListDisabled(const DraftListDisabled&) = delete;
  DraftListDisabled& operator=(const DraftListDisabled&) = delete;
  ~DraftListDisabled() {
    if (list_) EnableWindow(list_, TRUE);
  }

 private:
  static HWND draftListControl() {
    gui::Form* window = draftListWindow();
    return window && window->isLoaded() ? window->reportList(kDraftList).handle() : nullptr;
  }
  HWND list_;
};

void showStatus(gui::StatusBar& bar, const std::string& text) {
  bar.setPartText(0, text);
  UpdateWindow(bar.handle());
}

}  // namespace

bool importDraft(const std::string& folder) {
  gui::StatusBar& bar = mainWindow().statusBar(kStatusBar);
  showRows({});
  const DraftListDisabled disabled;
  SharedState& state = sharedState();
  DraftReading reading = readDraftFolder(folder, *state.json);
  if (reading.rows.empty()) {
    showStatus(bar, noRowsStatusText(state.currentDraftName, reading));
    return false;
  }
  const auto count = static_cast<int64_t>(reading.rows.size());
  // The table asks only for the rows it paints: showing them all takes one message.
  showRows(std::move(reading.rows), reading.canvas);
  showStatus(bar, importStatusText(state.currentDraftName, count, count));
  sayTrackBoxProblem();
  return true;
}

}  // namespace talvoren::app
