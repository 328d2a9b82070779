#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include <vector>

#include "corrections/correction_store.h"
#include "corrections/written_files.h"
#include "desktop/cell_edit_guard.h"
#include "desktop/table_history.h"
#include "desktop/text_search.h"
#include "desktop/unsaved_edits.h"
#include "drafts/draft_canvas.h"
#include "drafts/subtitle_row.h"
#include "export/export_choices.h"
#include "json/json_document.h"

namespace talvoren::gui {
class FindDialogs;
}

namespace talvoren::app {

// The match of a word last found in the table: a search goes on after it.
struct FoundWord {
  int row = -1;
  TextMatch match;
};

// The five-field layout of the Windows list-view hit record: point, flags, item, sub-item.
struct HitRecord {
  int32_t x = 0;
  int32_t y = 0;
  uint32_t flags = 0;
  int32_t item = 0;
  int32_t subItem = 0;
};

// The program-wide values that live from start-up to shutdown.
struct SharedState {
  std::string currentDraftName;  // as the list shows it, and as the status texts name it
  // The name the current draft's files take where it is not the draft's name: another timeline's
  // "NAME.TIMELINE".
  std::string currentOutputName;
  std::string currentDraftRowKey;  // the draft list's key of the draft the table shows
  std::string settingsPath;
  HitRecord tableHit;      // the subtitle table's cell under the last double-click
  CellEditGuard cellEdit;  // where the cell editor's text may be written back
  UnsavedEdits unsaved;    // of the table's rows
  HitRecord draftHit;
  std::unique_ptr<JsonDocument> json;
  std::vector<SubtitleRow> rows;  // the rows the import produced, with the user's edits
  DraftCanvas canvas;             // of the draft they come from
  // The draft they come from, for its kept corrections: who it is, its timeline, and every
  // timeline's corrections as kept beside config.ini.
  DraftIdentity draftIdentity;
  std::string timelineId;
  KeptCorrections corrections;
  // What the import said beyond its count (bytes replaced, the corrections it applied), which the
  // save after it says again.
  std::string importNote;
  // Beside config.ini, from the start on: the corrections of every draft, and the record of the
  // files the program wrote.
  CorrectionStore correctionStore;
  std::unique_ptr<WrittenFiles> writtenFiles = std::make_unique<WrittenFiles>();
  // While the start puts a draft folder it did not find into its box: a guess is not stored, so
  // that each start looks again until the user chooses one.
  bool draftFolderGuessed = false;
  // The reasons already shown for settings that could not be written: each is said once a run.
  std::set<std::string> settingsFailuresShown;
  std::vector<RowMembers> shown;  // the table's rows, each made of some of them
  TableHistory history;           // of the rows' changes, for undo and redo
  std::unique_ptr<gui::FindDialogs> findDialogs;  // once the user first asks to find a word
  FoundWord foundWord;
  SharedState();
  ~SharedState();
};

void createSharedState();
// Between createSharedState and the shutdown routine.
bool sharedStateExists();
SharedState& sharedState();
// Hands the state over to the shutdown routine, which releases it.
std::unique_ptr<SharedState> takeSharedState();

}  // namespace talvoren::app
