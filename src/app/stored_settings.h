#pragma once

#include <string_view>

#include "settings/settings_keys.h"

namespace talvoren::app {

// Writes a control's current value into the settings file at once: an edit box's text unchanged,
// a drop-down list's selection as decimal text. A file that cannot be written leaves the setting
// unsaved and the program carries on with it; the status bar says why, once for each reason.
void storeText(SettingKey setting, std::string_view editBox);
void storeSelection(SettingKey setting, std::string_view list);
// A number of the program's own, as decimal text.
void storeNumber(SettingKey setting, int value);

}  // namespace talvoren::app
