#include "desktop/auto_save.h"
#include "app/auto_save_mode.h"
#include "app/control_names.h"
#include "app/main_window.h"
#include "app/saving_handlers.h"
#include "app/stored_settings.h"
#include "app/subtitle_rows.h"

namespace talvoren::app {

void applyAutoSaveMode() {
  gui::Form& main = mainWindow();
  gui::Edit& interval = main.edit(kIntervalBox);
  const AutoSaveControls controls =
      autoSaveControls(main.comboBox(kAutoSaveModeList).selection(), interval.text());
  interval.setEnabled(controls.intervalBoxEnabled);
  main.timer(kAutoSaveTimer).setPeriod(controls.timerPeriodMs);
}

void onAutoSaveModeSelected() {
  applyAutoSaveMode();
  storeSelection(kAutoSaveModeSetting, kAutoSaveModeList);
}

// The mode is not looked at: outside the timed mode the box is disabled, so only the start
// sequence changes its text there, and it sets the timer from the mode right afterwards.
void onIntervalChanged() {
  gui::Form& main = mainWindow();
  main.timer(kAutoSaveTimer).setPeriod(autoSavePeriodMs(main.edit(kIntervalBox).text()));
  storeText(kAutoSaveIntervalSetting, kIntervalBox);
}

void onAutoSaveTimer() {
  if (shownRowCount() > 0) saveTableUnasked();
}

void saveAfterImport() {
  if (mainWindow().comboBox(kAutoSaveModeList).selection() == kAutoSaveAfterLoad) {
    saveTableAfterImport();
  }
}

}  // namespace talvoren::app
