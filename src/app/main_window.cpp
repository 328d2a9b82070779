/*
 * Owns the main window and the draft list window in one function-local store, builds the main form
 * from its spec and binds every control's events and keyboard shortcuts to the handlers of the
 * other app files. loadMainWindow must run first: mainWindow dereferences the stored form
 * unchecked. The two forms are tied so the main window keeps its active look while the draft list
 * is active, whichever of them is stored second. Failures caught by the gui layer land in the
 * status bar's first part once the main form is loaded.
 */
#include "app/main_window.h"
#include "app/control_names.h"

#include "app/cell_editing_handlers.h"
#include "app/content_choices_handlers.h"
#include "app/draft_list_handlers.h"
#include "app/edits_questions.h"
#include "app/main_window_place.h"
#include "app/program.h"
#include "app/saving_handlers.h"
#include "app/settings_handlers.h"
#include "app/shared_state.h"
#include "app/subtitle_rows.h"
#include "app/table_find.h"
#include "app/window_switching.h"
#include "desktop/failure_status.h"
#include "gui/failure_barrier.h"

namespace talvoren::app {
namespace {

using gui::Event;
using gui::EventArgs;

// Both forms live until static destruction unless replaced; each accessor reads from here.
struct Windows {
  std::unique_ptr<gui::Form> main;
  std::unique_ptr<gui::Form> draftList;
};

Windows& windows() {
  static Windows instance;
  return instance;
}

// Adapts a handler taking no arguments; the event's arguments are dropped.
gui::Handler plain(void (*handler)()) {
  return [handler](const EventArgs&) { handler(); };
}

void bindEvents(gui::Form& form) {
  form.on("", Event::Created, plain(startSequence));
  form.on("", Event::PositionChanged, plain(placeDraftListWindow));
  // On resize the status parts are refitted before the draft list window is moved along.
  form.on("", Event::Resized, [](const EventArgs&) {
    fitToTheWindow();
    showSaveFolderWhole();
    placeDraftListWindow();
  });
  form.on("", Event::Destroying, plain(onMainWindowDestroying));
  form.on(kDraftFolderBox, Event::TextChanged, plain(onDraftFolderChanged));
  form.on(kSaveFolderBox, Event::TextChanged, plain(onSaveFolderChanged));
  form.on(kSaveStyleList, Event::ItemSelected, plain(onSaveStyleSelected));
  form.on(kAutoSaveModeList, Event::ItemSelected, plain(onAutoSaveModeSelected));
  form.on(kSavedTextsList, Event::ItemSelected, plain(onSavedTextsSelected));
  form.on(kChosenTracksBox, Event::TextChanged, plain(onChosenTracksChanged));
  form.on(kSameTimeTextsList, Event::ItemSelected, plain(onSameTimeTextsSelected));
  form.on(kIntervalBox, Event::TextChanged, plain(onIntervalChanged));
  form.on(kAutoSaveTimer, Event::TimerElapsed, plain(onAutoSaveTimer));
  form.on(kBrowseDraftFolderButton, Event::Clicked, plain(onBrowseDraftFolder));
  form.on(kBrowseSaveFolderButton, Event::Clicked, plain(onBrowseSaveFolder));
  form.on(kOpenSaveFolderLabel, Event::Clicked, plain(onOpenSaveFolderClicked));
  form.on(kSaveButton, Event::Clicked, plain(saveTable));
  // Ctrl+S and Ctrl+Shift+S are separate entries, so the Shift one goes to Save As only.
  form.onShortcut('S', FCONTROL, plain(saveTable));
  form.onShortcut('S', FCONTROL | FSHIFT, plain(saveTableAs));
  form.onShortcut(VK_F6, 0, plain(switchToDraftListWindow));
  form.onShortcut('F', FCONTROL, plain(showFindDialog));
  form.onShortcut('H', FCONTROL, plain(showReplaceDialog));
  form.onShortcut(VK_F3, 0, [](const EventArgs&) { findAgain(true); });
  form.onShortcut(VK_F3, FSHIFT, [](const EventArgs&) { findAgain(false); });
  // Ctrl+Tab and Ctrl+PageDown step forward a tab; with Shift, or PageUp, they step back.
  form.onShortcut(VK_TAB, FCONTROL, [](const EventArgs&) { switchTab(1); });
  form.onShortcut(VK_NEXT, FCONTROL, [](const EventArgs&) { switchTab(1); });
  form.onShortcut(VK_TAB, FCONTROL | FSHIFT, [](const EventArgs&) { switchTab(-1); });
  form.onShortcut(VK_PRIOR, FCONTROL, [](const EventArgs&) { switchTab(-1); });
  form.on(kSaveAsButton, Event::Clicked, plain(saveTableAs));
  form.on(kSubtitleTable, Event::DoubleClicked,
          [](const EventArgs& e) { onTableDoubleClicked(e.x, e.y, e.shift); });
  form.on(kSubtitleTable, Event::KeyDown,
          [](const EventArgs& e) { onTableKeyDown(e.keyCode, e.shift); });
  form.on(kSubtitleTable, Event::ColumnResized,
          [](const EventArgs& e) { onTableColumnResized(e.column); });
  form.on(kSubtitleTable, Event::ContextMenu,
          [](const EventArgs& e) { onTableContextMenu(e.x, e.y); });
  form.on(kCellEditor, Event::KeyDown,
          [](const EventArgs& e) { onCellEditorKeyDown(e.keyCode, e.shift); });
  form.on(kCellEditor, Event::FocusLost, plain(onCellEditorFocusLost));
}

// A step that failed was abandoned; the user learns why where every outcome is shown.
void showFailure(std::exception_ptr failure) {
  // Before the form exists or once it is unloaded, the failure is not shown anywhere.
  gui::Form* main = windows().main.get();
  if (main && main->isLoaded())
    main->statusBar(kStatusBar).setPartText(0, failureStatusText(failure));
}

}  // namespace

bool loadMainWindow() {
  // Set before the form is built, so failures during creation and loading already come here.
  gui::setFailureHandler(showFailure);
  auto form = std::make_unique<gui::Form>(mainWindowSpec());
  bindEvents(*form);
  // The close goes on only when mayCloseProgram returns true.
  form->onCloseAsked(mayCloseProgram);
  form->keepFreeWhenMaximised(draftListRoomWhenMaximised);
  form->reportList(kSubtitleTable).setCellSource(rowCell);
  form->reportList(kSubtitleTable).setCellLinesSource(rowCellLines);
  form->onRescaled([] {
    fitToTheirTexts();
    placeDraftListWindow();
  });
  // A new table starts empty, and so do the rows it shows.
  if (sharedStateExists()) {
    sharedState().rows.clear();
    sharedState().shown.clear();
    sharedState().unsaved.tableReplaced();
  }
  // Stored before load, because the created event runs the start sequence, which reaches the form
  // through mainWindow.
  windows().main = std::move(form);
  // When the draft list was adopted first, the tie is made here; adoptDraftListWindow makes it
  // otherwise.
  if (gui::Form* draftList = draftListWindow()) {
    windows().main->keepActiveLookWhileActive(draftList->handle());
  }
  return windows().main->load();
}

// No check: calling before loadMainWindow dereferences an empty pointer.
gui::Form& mainWindow() {
  return *windows().main;
}

void showStatusText(const std::string& text) {
  mainWindow().statusBar(kStatusBar).setPartText(0, text);
}

gui::Form* draftListWindow() {
  return windows().draftList.get();
}

void adoptDraftListWindow(std::unique_ptr<gui::Form> window) {
  windows().draftList = std::move(window);
  // Either of them can be missing; a null window passed in just clears the stored one.
  if (windows().main && windows().draftList) {
    windows().main->keepActiveLookWhileActive(windows().draftList->handle());
  }
}

}  // namespace talvoren::app
