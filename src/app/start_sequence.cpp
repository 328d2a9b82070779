#include "app/start_sequence.h"

#include <windows.h>

#include "app/auto_save_mode.h"
#include "app/content_choices_handlers.h"
#include "app/control_names.h"
#include "app/draft_list_window.h"
#include "app/main_window.h"
#include "app/main_window_place.h"
#include "app/settings_handlers.h"
#include "app/shared_state.h"
#include "desktop/start_rules.h"
#include "drafts/default_draft_folder.h"
#include "gui/run_time.h"
#include "gui/version_info.h"
#include "gui/window_text.h"
#include "platform/file_write.h"
#include "settings/settings.h"

namespace talvoren::app {
namespace {

// A stored index as the list takes it: past the end the last item, below 0 none.
void restoreSelection(std::string_view list, SettingKey setting, std::string_view fallback) {
  gui::ComboBox& box = mainWindow().comboBox(list);
  box.setSelection(clampedSelection(
      readSelectionSetting(sharedState().settingsPath, setting, fallback), box.itemCount()));
}

// Created only when the box shows the default folder exactly: a folder of the user's own choice
// is never made here, even when it is missing.
void createDefaultSaveFolder(const std::string& runDirectory) {
  const auto folder =
      defaultSaveFolderToCreate(mainWindow().edit(kSaveFolderBox).text(), runDirectory);
  if (folder && !folderExists(*folder)) createFolder(*folder);
}

// The stored folder; at a first start the first of the editors' folders that exists, and where
// there is none, a word on what to do and a guess that is not stored.
void restoreDraftFolder(const std::string& settingsPath) {
  const auto stored = readStoredSetting(settingsPath, kDraftFolderSetting);
  const StartDraftFolder start = stored ? StartDraftFolder{*stored, true} : firstStartDraftFolder();
  // Setting the box's text stores it (its change handler runs at once), unless it is a guess.
  sharedState().draftFolderGuessed = !start.found;
  mainWindow().edit(kDraftFolderBox).setText(start.folder);
  sharedState().draftFolderGuessed = false;
  if (!start.found) showStatusText(std::string(kNoDraftFolderFoundStatus));
}

}  // namespace

std::string versionText() {
  return gui::fileVersionText(gui::runDirectory() + "\\" + gui::executableFileName());
}

// The order matters: each folder box writes its setting back as it is set, the draft list lists
// the folder the box shows when its window is created, and the interval's own handler sets the
// timer before the mode decides whether it runs.
void startSequence() {
  gui::Form& main = mainWindow();
  const std::string runDirectory = gui::runDirectory();
  std::string& settingsPath = sharedState().settingsPath;
  settingsPath = settingsFilePath(runDirectory);
  // Shown where the user left it, maximised if it was.
  if (!restoreMainWindowPlace() || !IsZoomed(main.handle())) ShowWindow(main.handle(), SW_SHOW);
  sharedState().correctionStore = CorrectionStore(correctionsFolderBeside(settingsPath));
  sharedState().writtenFiles =
      std::make_unique<WrittenFiles>(writtenFilesRecordBeside(settingsPath));
  gui::setWindowText(main.handle(), "Talvoren ver" + versionText());
  gui::StatusBar& bar = main.statusBar(kStatusBar);
  bar.setPartText(1, bar.partText(1) + versionText());
  fitToTheirTexts();
  restoreDraftFolder(settingsPath);
  loadDraftListWindow();
  main.edit(kSaveFolderBox)
      .setText(readSetting(settingsPath, kSaveFolderSetting, defaultSaveFolder(runDirectory)));
  createDefaultSaveFolder(runDirectory);
  restoreSelection(kSaveStyleList, kSaveStyleSetting, kDefaultSaveStyle);
  restoreSelection(kAutoSaveModeList, kAutoSaveModeSetting, kDefaultAutoSaveMode);
  main.edit(kIntervalBox)
      .setText(readSetting(settingsPath, kAutoSaveIntervalSetting, kDefaultAutoSaveInterval));
  applyAutoSaveMode();
  restoreContentChoices();
  noteMainWindowPlaceAtStart();
}

}  // namespace talvoren::app
