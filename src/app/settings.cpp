#include "settings/settings.h"
#include "app/control_names.h"
#include "app/main_window.h"
#include "app/settings_handlers.h"
#include "app/shared_state.h"
#include "app/stored_settings.h"

namespace talvoren::app {

void storeText(SettingKey setting, std::string_view editBox) {
  writeSetting(sharedState().settingsPath, setting, mainWindow().edit(editBox).text());
}

void storeSelection(SettingKey setting, std::string_view list) {
  writeSelectionSetting(sharedState().settingsPath, setting,
                        mainWindow().comboBox(list).selection());
}

void onDraftFolderChanged() {
  storeText(kDraftFolderSetting, kDraftFolderBox);
}

void onSaveFolderChanged() {
  storeText(kSaveFolderSetting, kSaveFolderBox);
}

void onSaveStyleSelected() {
  storeSelection(kSaveStyleSetting, kSaveStyleList);
}

}  // namespace talvoren::app
