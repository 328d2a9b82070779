#include "settings/settings.h"
#include "app/control_names.h"
#include "app/main_window.h"
#include "app/settings_handlers.h"
#include "app/shared_state.h"
#include "app/stored_settings.h"
#include "desktop/start_rules.h"
#include "platform/number_text.h"

namespace talvoren::app {

namespace {

// A setting that could not be written holds for this run; the user hears why once for each
// reason, not at every keystroke.
void sayIfUnwritten(const FileWriteResult& written) {
  if (written.ok) return;
  if (sharedState().settingsFailuresShown.insert(written.reason).second)
    showStatusText(settingsUnwrittenText(written.reason));
}

}  // namespace

void storeText(SettingKey setting, std::string_view editBox) {
  sayIfUnwritten(
      writeSetting(sharedState().settingsPath, setting, mainWindow().edit(editBox).text()));
}

void storeSelection(SettingKey setting, std::string_view list) {
  sayIfUnwritten(writeSelectionSetting(sharedState().settingsPath, setting,
                                       mainWindow().comboBox(list).selection()));
}

void storeNumber(SettingKey setting, int value) {
  sayIfUnwritten(writeSetting(sharedState().settingsPath, setting, integerToText(value)));
}

// A folder the start only guessed is not the user's choice.
void onDraftFolderChanged() {
  if (sharedState().draftFolderGuessed) return;
  storeText(kDraftFolderSetting, kDraftFolderBox);
}

void onSaveFolderChanged() {
  storeText(kSaveFolderSetting, kSaveFolderBox);
  showSaveFolderWhole();
}

// A path longer than the box shows its end, where the folder's own name is; the tip the whole.
void showSaveFolderWhole() {
  gui::Edit& box = mainWindow().edit(kSaveFolderBox);
  box.moveCaretToEnd();
  box.setToolTip(box.text());
}

void onSaveStyleSelected() {
  storeSelection(kSaveStyleSetting, kSaveStyleList);
}

}  // namespace talvoren::app
