#include "app/draft_import.h"
#include "app/control_names.h"

#include <windows.h>

#include <cstdint>

#include "app/content_choices_handlers.h"
#include "app/main_window.h"
#include "app/shared_state.h"
#include "app/subtitle_rows.h"
#include "corrections/corrected_reading.h"
#include "desktop/import_status.h"
#include "drafts/draft_reading.h"
#include "drafts/draft_timelines.h"
#include "export/draft_save.h"

namespace talvoren::app {
namespace {

class DraftListDisabled {
 public:
  DraftListDisabled() : list_(draftListControl()), hadFocus_(list_ && GetFocus() == list_) {
    if (list_) EnableWindow(list_, FALSE);
  }
  DraftListDisabled(const DraftListDisabled&) = delete;
  DraftListDisabled& operator=(const DraftListDisabled&) = delete;
  ~DraftListDisabled() {
    if (list_) EnableWindow(list_, TRUE);
    // Disabling it took the focus away; a draft that gave no rows leaves the user in the list.
    if (hadFocus_) SetFocus(list_);
  }

 private:
  static HWND draftListControl() {
    gui::Form* window = draftListWindow();
    return window && window->isLoaded() ? window->reportList(kDraftList).handle() : nullptr;
  }
  HWND list_;
  bool hadFocus_;
};

void showStatus(gui::StatusBar& bar, const std::string& text) {
  bar.setPartText(0, text);
  UpdateWindow(bar.handle());
}

// Down, Enter and Ctrl+S work at once on what was just imported. The list was disabled while the
// draft was read, which took the focus from it; the table takes it now, in its own window.
void focusFirstRow() {
  gui::ReportList& table = mainWindow().reportList(kSubtitleTable);
  table.selectRows({0}, 0);
  sharedState().tableHit.item = 0;
  SetActiveWindow(mainWindow().handle());
  table.focus();
}

// Whether the file Save would write holds the corrections the import applied: where it does not,
// the table holds edits no save has written.
bool saveHoldsCorrections() {
  gui::Form& main = mainWindow();
  const SharedState& state = sharedState();
  return folderSaveIsWritten(
      main.edit(kSaveFolderBox).text(),
      state.currentOutputName.empty() ? state.currentDraftName : state.currentOutputName,
      state.rows, main.comboBox(kSaveStyleList).selection(), currentExportChoices(), state.canvas);
}

// The rows of the draft in `folder`, or of its project's timeline `timelineId`, with the
// corrections kept for it, shown with the outcome in the status bar.
bool readIntoTable(const std::string& folder, const std::string& timelineId) {
  gui::StatusBar& bar = mainWindow().statusBar(kStatusBar);
  showRows({});
  const DraftListDisabled disabled;
  SharedState& state = sharedState();
  CorrectedReading corrected =
      readCorrectedDraft(folder, timelineId, *state.json, state.correctionStore);
  DraftReading& reading = corrected.reading;
  state.draftIdentity = corrected.identity;
  state.timelineId = timelineId;
  state.corrections = std::move(corrected.kept);
  // What the import says beyond its count, which the save after it says again.
  state.importNote = replacedBytesNoteText(reading.replacedBytes) +
                     correctionsNoteText(corrected.applied.applied, corrected.applied.setAside,
                                         corrected.setAsideAs, corrected.setAsideReason);
  // A project file that could not be taken: the root's draft file, which may be older, was read.
  const std::string projectNote =
      timelineId.empty() ? projectFileNoteText(projectTimelines(folder), reading.fileName) : "";
  if (reading.rows.empty()) {
    showStatus(bar, noRowsStatusText(state.currentDraftName, reading) + projectNote);
    return false;
  }
  const auto count = static_cast<int64_t>(reading.rows.size());
  // The table asks only for the rows it paints: showing them all takes one message.
  showRows(std::move(reading.rows), reading.canvas);
  if (corrected.applied.applied > 0 && !saveHoldsCorrections()) {
    state.unsaved.cellWritten(true);
    state.history.forgetSavedPoint();
  }
  showStatus(
      bar, importStatusText(state.currentDraftName, count, count) + projectNote + state.importNote);
  sayTrackBoxProblem();
  return true;
}

}  // namespace

bool importDraft(const std::string& folder, const std::string& timelineId) {
  if (!readIntoTable(folder, timelineId)) return false;
  focusFirstRow();
  return true;
}

}  // namespace talvoren::app
