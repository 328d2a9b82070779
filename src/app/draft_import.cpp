#include "app/draft_import.h"
#include "app/control_names.h"

#include <windows.h>

#include <cstdint>

#include "app/main_window.h"
#include "app/shared_state.h"
#include "desktop/import_status.h"
#include "drafts/draft_reading.h"
#include "gui/message_wait.h"
#include "gui/report_list_filler.h"

namespace talvoren::app {
namespace {

// The progress text is set every this many rows: each set repaints the status bar, and nothing
// else is painted until the import is done.
constexpr int64_t kProgressStep = 500;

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

void appendRows(gui::ReportList& table, gui::StatusBar& bar, const std::vector<SubtitleRow>& rows,
                const std::string& name) {
  const auto count = static_cast<int64_t>(rows.size());
  gui::ReportListFiller filler(table.handle(), rows.size());
  for (int64_t i = 1; i <= count; ++i) {
    const SubtitleRow& subtitle = rows[static_cast<size_t>(i - 1)];
    filler.append(subtitle.timeRange, subtitle.text);
    if (i % kProgressStep == 0 || i == count) showStatus(bar, importStatusText(name, i, count));
  }
}

}  // namespace

bool importDraft(const std::string& folder) {
  gui::Form& main = mainWindow();
  gui::ReportList& table = main.reportList(kSubtitleTable);
  gui::StatusBar& bar = main.statusBar(kStatusBar);
  table.deleteAllRows();
  sharedState().cellEdit.tableRefilled();
  const DraftListDisabled disabled;
  SharedState& state = sharedState();
  const DraftReading reading = readDraftFolder(folder, *state.json);
  if (reading.rows.empty()) {
    showStatus(bar, noRowsStatusText(state.currentDraftName, reading));
    return false;
  }
  appendRows(table, bar, reading.rows, state.currentDraftName);
  // With nothing to wait for, this returns at once without dispatching any event, so the import
  // never handles input halfway. It runs once, not after every row: each wait makes a kernel
  // timer, which under Wine costs as much as a hundred rows.
  gui::waitPumpingMessages(0, 0);
  return true;
}

}  // namespace talvoren::app
