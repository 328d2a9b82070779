#pragma once

#include <windows.h>

#include <cstddef>
#include <optional>

#include "drafts/listed_draft.h"

namespace talvoren::app {

// The draft list: where its window stands, what fills it, the folder it lists, and opening a draft.

void placeDraftListWindow();  // main window: position changed, resized
// Before the draft list window first stands beside the main window: the main window, unless the
// user's own place was restored, becomes no taller than the screen's work area and narrower where
// that lets the list stand beside it, and moves left as far as the list needs to fit beside it.
void makeRoomForDraftListWindow();
// How much of the work area's right side the main window leaves free when maximised: the list's
// width and the room between them.
int draftListRoomWhenMaximised();
void onDraftListWindowCreated();  // draft list window: created (places it, starts the listing)
void onBrowseDraftFolder();       // 路径设置1: clicked

// Lists the folder shown in 草稿路径, replacing the rows; a listing under way is stopped first.
// From then on the folder and the drafts in it are watched: a draft made, removed, renamed or
// saved there is read again a moment after the change, that draft alone.
void startDraftListing();
// Asks the listing threads to stop, without waiting for them: each ends by itself between two
// drafts. The watch stops at once. The program closing does this.
void stopDraftListing();
// The draft shown in a row of the draft list; null for no row.
const ListedDraft* draftInRow(int row);
// Selects the row of the draft the table shows, and only it, when the list has it.
void selectShownDraftRow();
// The current listing's "listing finished" notice, an event; null before the first listing and
// after a stop.
HANDLE draftListingFinished();

// 列表框 of the draft list window, double-clicked: imports the draft of the row under (x, y), in
// the list's client pixels. The key state is not used.
void onDraftListDoubleClicked(int x, int y, int keyState);
// 列表框 of the draft list window, a column's header clicked: sorts the rows by that column, or
// the other way round when they are in its order already.
void onDraftListColumnClicked(int column);
// 列表框 of the draft list window, context menu (x and y on the screen, -1 from the keyboard):
// its one item saves every selected draft into the save folder, on a thread of its own.
void onDraftListContextMenu(int x, int y);
inline constexpr char kSaveSelectedDraftsItem[] = "保存所选草稿(&S)";
// Every key down on the list: the menu key opens the context menu.
void onDraftListMenuKeys(int keyCode);
// Asks a batch save under way to stop between two drafts and waits for it; the program closing
// does.
void stopBatchSave();
// How far the batch save under way has come; none when no batch runs.
struct BatchProgress {
  size_t done = 0;
  size_t total = 0;
};
std::optional<BatchProgress> runningBatchProgress();
// The current batch save's "finished" notice, an event; null before the first.
HANDLE batchSaveFinished();
// 列表框 of the draft list window, key down: Enter imports the draft of the focused row; Ctrl+A
// selects every row.
void onDraftListKeyDown(int keyCode, int keyState);

}  // namespace talvoren::app
