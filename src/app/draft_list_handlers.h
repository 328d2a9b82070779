#pragma once

#include <windows.h>

#include "drafts/listed_draft.h"

namespace talvoren::app {

// The draft list: where its window stands, what fills it, the folder it lists, and opening a draft.

void placeDraftListWindow();      // main window: position changed
void onDraftListWindowCreated();  // draft list window: created (places it, starts the listing)
void onBrowseDraftFolder();       // 路径设置1: clicked

// Lists the folder shown in 草稿路径, replacing the rows; a listing under way is stopped first.
// From then on the folder is watched: drafts made, removed, renamed or saved there are listed
// again a moment after the change.
void startDraftListing();
// Asks the listing and watching threads to stop and waits for them, which is at once; the program
// closing does.
void stopDraftListing();
// The draft shown in a row of the draft list; null for no row.
const ListedDraft* draftInRow(int row);
// The current listing's "listing finished" notice, an event; null before the first listing and
// after a stop.
HANDLE draftListingFinished();

// 列表框 of the draft list window, double-clicked: imports the draft of the row under (x, y), in
// the list's client pixels. The key state is not used.
void onDraftListDoubleClicked(int x, int y, int keyState);
// 列表框 of the draft list window, a column's header clicked: sorts the rows by that column, or
// the other way round when they are in its order already.
void onDraftListColumnClicked(int column);
// 列表框 of the draft list window, key down: Enter imports the draft of the focused row.
void onDraftListKeyDown(int keyCode, int keyState);

}  // namespace talvoren::app
