#include "desktop/content_choices.h"
#include "app/content_choices_handlers.h"
#include "app/control_names.h"
#include "app/main_window.h"
#include "app/shared_state.h"
#include "app/stored_settings.h"
#include "app/subtitle_rows.h"
#include "settings/settings.h"

namespace talvoren::app {
namespace {

constexpr int kChosenTracksItem = 2;

// The track box counts only for the chosen tracks, and is greyed for the other choices.
void applySavedTexts() {
  gui::Form& main = mainWindow();
  main.edit(kChosenTracksBox)
      .setEnabled(main.comboBox(kSavedTextsList).selection() == kChosenTracksItem);
}

void restoreChoice(std::string_view list, SettingKey setting, std::string_view fallback) {
  gui::ComboBox& box = mainWindow().comboBox(list);
  box.setSelection(
      storedChoice(readSetting(sharedState().settingsPath, setting, fallback), box.itemCount()));
}

}  // namespace

void onSavedTextsSelected() {
  applySavedTexts();
  storeSelection(kSavedTextsSetting, kSavedTextsList);
  reshowRows();
}

void onChosenTracksChanged() {
  storeText(kChosenTracksSetting, kChosenTracksBox);
  reshowRows();
}

void onSameTimeTextsSelected() {
  storeSelection(kSameTimeTextsSetting, kSameTimeTextsList);
  reshowRows();
}

// Selections raise no event when set: the box's state and the table follow by hand. The track
// box is set only for a list, so that a first start stores nothing.
void restoreContentChoices() {
  restoreChoice(kSavedTextsList, kSavedTextsSetting, kDefaultSavedTexts);
  restoreChoice(kSameTimeTextsList, kSameTimeTextsSetting, kDefaultSameTimeTexts);
  const std::string tracks = storedTrackList(
      readSetting(sharedState().settingsPath, kChosenTracksSetting, kDefaultChosenTracks));
  if (!tracks.empty()) mainWindow().edit(kChosenTracksBox).setText(tracks);
  applySavedTexts();
  reshowRows();
}

}  // namespace talvoren::app
