// The draft list shows the drafts a DraftListing hands over; the list keeps no texts of its own.
#include <memory>
#include <string>
#include <vector>

#include "app/control_names.h"
#include "app/draft_list_handlers.h"
#include "app/draft_list_window.h"
#include "app/draft_listing.h"
#include "app/main_window.h"

namespace talvoren::app {
namespace {

struct Listed {
  std::vector<DraftFolder> drafts;
  std::unique_ptr<DraftListing> listing;
};

Listed& listed() {
  static Listed instance;
  return instance;
}

gui::ReportList* draftListControl() {
  gui::Form* window = draftListWindow();
  return window && window->isLoaded() ? &window->reportList(kDraftList) : nullptr;
}

void addDrafts(DraftListing::Batch batch) {
  std::vector<DraftFolder>& drafts = listed().drafts;
  drafts.insert(drafts.end(), std::make_move_iterator(batch.begin()),
                std::make_move_iterator(batch.end()));
  if (gui::ReportList* list = draftListControl())
    list->setRowCount(static_cast<int>(drafts.size()));
}

std::string draftCell(int row, int column) {
  const std::vector<DraftFolder>& drafts = listed().drafts;
  if (row < 0 || static_cast<size_t>(row) >= drafts.size()) return {};
  const DraftFolder& draft = drafts[static_cast<size_t>(row)];
  return column == 0 ? draft.name : column == 1 ? draft.path : std::string();
}

}  // namespace

// The folder is read here, on the interface thread, and handed to the listing.
void startDraftListing() {
  stopDraftListing();
  listed().drafts.clear();
  gui::ReportList* list = draftListControl();
  if (!list) return;
  list->setCellSource(draftCell);
  list->setRowCount(0);
  listed().listing = std::make_unique<DraftListing>(mainWindow().edit(kDraftFolderBox).text(),
                                                    draftLister(), addDrafts);
}

void onDraftListWindowCreated() {
  placeDraftListWindow();
  startDraftListing();
}

void stopDraftListing() {
  listed().listing.reset();
}

HANDLE draftListingFinished() {
  return listed().listing ? listed().listing->finished() : nullptr;
}

}  // namespace talvoren::app
