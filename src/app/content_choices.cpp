#include "desktop/content_choices.h"

#include <optional>
#include <string>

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

// The status text a problem of the track box stands in for, and the problem's own text: the
// first comes back once the box is right again, unless something else has been said meanwhile.
struct TrackProblemShown {
  std::string before;
  std::string problem;
};
std::optional<TrackProblemShown>& trackProblemShown() {
  static std::optional<TrackProblemShown> shown;
  return shown;
}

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
  sayTrackBoxProblem();
}

void onChosenTracksChanged() {
  storeText(kChosenTracksSetting, kChosenTracksBox);
  reshowRows();
  sayTrackBoxProblem();
}

void sayTrackBoxProblem() {
  gui::Form& main = mainWindow();
  gui::StatusBar& bar = main.statusBar(kStatusBar);
  const std::optional<std::string> problem =
      main.comboBox(kSavedTextsList).selection() == kChosenTracksItem
          ? trackBoxProblem(main.edit(kChosenTracksBox).text(), importedRows())
          : std::nullopt;
  std::optional<TrackProblemShown>& shown = trackProblemShown();
  if (shown && bar.partText(0) != shown->problem) shown.reset();
  if (problem) {
    if (!shown) shown = TrackProblemShown{bar.partText(0), {}};
    shown->problem = *problem;
    bar.setPartText(0, *problem);
  } else if (shown) {
    bar.setPartText(0, shown->before);
    shown.reset();
  }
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
