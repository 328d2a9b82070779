// The draft list shows the drafts a DraftListing hands over, in the order the user chose; the
// list keeps no texts of its own.
#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "app/control_names.h"
#include "app/draft_list_handlers.h"
#include "app/draft_list_window.h"
#include "app/draft_listing.h"
#include "app/main_window.h"
#include "app/shared_state.h"
#include "gui/folder_watch.h"

namespace talvoren::app {
namespace {

struct Listed {
  std::string folder;  // the draft folder's text, as the listing was handed it
  std::vector<ListedDraft> drafts;
  std::vector<ListedDraft> incoming;  // a relisting's drafts, shown once it has finished
  DraftOrder order;
  std::unique_ptr<DraftListing> listing;
  std::unique_ptr<gui::FolderWatch> watch;
  // Entries of the folder changed on the disk, read again one draft each: those waiting, the
  // reading under way and its drafts, and the last one read, kept until the next is done with.
  std::set<std::string> waitingNames;
  std::unique_ptr<DraftListing> reread;
  std::vector<ListedDraft> rereadDrafts;
  std::unique_ptr<DraftListing> doneReread;
};

Listed& listed() {
  static Listed instance;
  return instance;
}

gui::ReportList* draftListControl() {
  gui::Form* window = draftListWindow();
  return window && window->isLoaded() ? &window->reportList(kDraftList) : nullptr;
}

// The owner-data list selects rows by their place: the selected drafts, known by their keys,
// are selected again in their new places.
void reorderKeepingSelection(gui::ReportList& list, const std::function<void()>& reorder) {
  std::unordered_set<std::string> selected;
  for (int row : list.selectedRows()) {
    if (const ListedDraft* draft = draftInRow(row)) selected.insert(draftRowKey(*draft));
  }
  const ListedDraft* focusedDraft = draftInRow(list.focusedRow());
  const std::string focused = focusedDraft ? draftRowKey(*focusedDraft) : std::string();
  reorder();
  std::vector<int> rows;
  int focusedRow = -1;
  const std::vector<ListedDraft>& drafts = listed().drafts;
  for (size_t row = 0; row < drafts.size(); ++row) {
    if (selected.contains(draftRowKey(drafts[row]))) rows.push_back(static_cast<int>(row));
    if (!focused.empty() && draftRowKey(drafts[row]) == focused) focusedRow = static_cast<int>(row);
  }
  list.setRowCount(static_cast<int>(drafts.size()));
  list.selectRows(rows, focusedRow);
}

void addDrafts(DraftListing::Batch batch) {
  gui::ReportList* list = draftListControl();
  if (!list) return;
  reorderKeepingSelection(*list, [&] {
    std::vector<ListedDraft>& drafts = listed().drafts;
    drafts.insert(drafts.end(), std::make_move_iterator(batch.begin()),
                  std::make_move_iterator(batch.end()));
    sortDrafts(drafts, listed().order);
  });
}

std::string draftCell(int row, int column) {
  const ListedDraft* draft = draftInRow(row);
  if (!draft) return {};
  switch (column) {
    case 0:
      return shownDraftName(*draft);
    case 1:
      return draft->path;
    case 2:
      return lastChangeText(draft->lastChange);
    default:
      return {};
  }
}

// The marks of the second round, found by key: the user may have sorted the rows meanwhile.
void addMarks(DraftListing::Batch batch) {
  std::unordered_map<std::string, DraftMark> marks;
  for (const ListedDraft& draft : batch) marks.emplace(draftRowKey(draft), draft.mark);
  for (ListedDraft& draft : listed().drafts) {
    const auto found = marks.find(draftRowKey(draft));
    if (found != marks.end()) draft.mark = found->second;
  }
  if (gui::ReportList* list = draftListControl())
    list->redrawRows(0, static_cast<int>(listed().drafts.size()) - 1);
}

// A relisting's rows replace the old at once, each keeping its old mark until its new one comes.
void takeIncomingDrafts() {
  gui::ReportList* list = draftListControl();
  if (!list) return;
  std::unordered_map<std::string, DraftMark> oldMarks;
  for (const ListedDraft& draft : listed().drafts) oldMarks.emplace(draftRowKey(draft), draft.mark);
  reorderKeepingSelection(*list, [&] {
    listed().drafts = std::move(listed().incoming);
    listed().incoming.clear();
    for (ListedDraft& draft : listed().drafts) {
      const auto found = oldMarks.find(draftRowKey(draft));
      if (found != oldMarks.end()) draft.mark = found->second;
    }
    sortDrafts(listed().drafts, listed().order);
  });
}

bool underWay(const std::unique_ptr<DraftListing>& listing) {
  return listing && WaitForSingleObject(listing->finished(), 0) == WAIT_TIMEOUT;
}

void rereadWaitingDrafts();

void addRereadDrafts(DraftListing::Batch batch) {
  std::move(batch.begin(), batch.end(), std::back_inserter(listed().rereadDrafts));
}

// The rows of the entries read again give way to what they hold now: a draft changed keeps its
// row with its new time and mark, in its new place; a draft made gets one, a draft gone loses it.
void takeRereadDrafts(const std::vector<std::string>& names) {
  Listed& state = listed();
  // This listing's own mail is being handled: it goes once the next one is done.
  state.doneReread = std::move(state.reread);
  gui::ReportList* list = draftListControl();
  if (list) {
    std::set<std::string> paths;
    for (const std::string& name : names) paths.insert(state.folder + name);
    reorderKeepingSelection(*list, [&] {
      std::erase_if(state.drafts,
                    [&](const ListedDraft& draft) { return paths.contains(draft.path); });
      std::move(state.rereadDrafts.begin(), state.rereadDrafts.end(),
                std::back_inserter(state.drafts));
      sortDrafts(state.drafts, state.order);
    });
  }
  state.rereadDrafts.clear();
  rereadWaitingDrafts();
}

// One reading at a time, and none while the whole folder is being listed: its rows might
// otherwise come after the newer ones and replace them.
void rereadWaitingDrafts() {
  Listed& state = listed();
  if (state.waitingNames.empty() || underWay(state.listing) || underWay(state.reread)) return;
  std::vector<std::string> names(state.waitingNames.begin(), state.waitingNames.end());
  state.waitingNames.clear();
  state.rereadDrafts.clear();
  DraftListing::Lister lister;
  lister.list = [reread = draftLister().reread, names](const std::string& folder,
                                                       const StopAsked& stopAsked) {
    return reread(folder, names, stopAsked);
  };
  DraftListing::Receiver receiver;
  receiver.add = addRereadDrafts;
  receiver.finished = [names] { takeRereadDrafts(names); };
  state.reread = std::make_unique<DraftListing>(state.folder, std::move(lister), receiver);
}

// The folder changed on the disk: listed again, the rows replaced once all are dated, so that
// the list never empties in between.
void relistDraftFolder() {
  if (!draftListControl()) return;
  listed().reread.reset();
  listed().waitingNames.clear();
  listed().listing.reset();
  listed().incoming.clear();
  DraftListing::Receiver receiver;
  receiver.add = [](DraftListing::Batch batch) {
    std::vector<ListedDraft>& incoming = listed().incoming;
    incoming.insert(incoming.end(), std::make_move_iterator(batch.begin()),
                    std::make_move_iterator(batch.end()));
  };
  receiver.allListed = takeIncomingDrafts;
  receiver.marks = addMarks;
  receiver.finished = rereadWaitingDrafts;
  listed().listing = std::make_unique<DraftListing>(listed().folder, draftLister(), receiver);
}

// Only the drafts named are read again, whatever the size of the folder; the whole folder only
// where the system lost count of the changes.
void onDraftFolderChanged(gui::FolderChanges changes) {
  if (changes.all) {
    relistDraftFolder();
    return;
  }
  listed().waitingNames.merge(changes.names);
  rereadWaitingDrafts();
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
  list->showSortArrow(listed().order.column, !listed().order.descending);
  listed().folder = mainWindow().edit(kDraftFolderBox).text();
  listed().listing = std::make_unique<DraftListing>(
      listed().folder, draftLister(),
      DraftListing::Receiver{.add = addDrafts, .marks = addMarks, .finished = rereadWaitingDrafts});
  listed().watch =
      std::make_unique<gui::FolderWatch>(folderListedBy(listed().folder), onDraftFolderChanged);
}

// A new window starts newest first.
void onDraftListWindowCreated() {
  listed().order = {};
  placeDraftListWindow();
  startDraftListing();
}

void onDraftListColumnClicked(int column) {
  gui::ReportList* list = draftListControl();
  if (!list) return;
  DraftOrder& order = listed().order;
  order = orderAfterHeaderClick(order, column);
  reorderKeepingSelection(*list, [&] { sortDrafts(listed().drafts, order); });
  list->showSortArrow(order.column, !order.descending);
}

const ListedDraft* draftInRow(int row) {
  const std::vector<ListedDraft>& drafts = listed().drafts;
  if (row < 0 || static_cast<size_t>(row) >= drafts.size()) return nullptr;
  return &drafts[static_cast<size_t>(row)];
}

void selectShownDraftRow() {
  gui::ReportList* list = draftListControl();
  const std::string& shown = sharedState().currentDraftRowKey;
  if (!list || shown.empty()) return;
  const std::vector<ListedDraft>& drafts = listed().drafts;
  for (size_t row = 0; row < drafts.size(); ++row) {
    if (draftRowKey(drafts[row]) != shown) continue;
    list->selectRows({static_cast<int>(row)}, static_cast<int>(row));
    return;
  }
}

// Nothing here waits for a listing: each one asked to stop ends by itself.
void stopDraftListing() {
  Listed& state = listed();
  state.watch.reset();
  state.listing.reset();
  state.reread.reset();
  state.doneReread.reset();
  state.waitingNames.clear();
  state.rereadDrafts.clear();
}

HANDLE draftListingFinished() {
  return listed().listing ? listed().listing->finished() : nullptr;
}

}  // namespace talvoren::app
