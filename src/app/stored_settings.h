#pragma once

#include <string_view>

#include "settings/settings_keys.h"

namespace talvoren::app {

// Writes a control's current value into the settings file at once: an edit box's text unchanged,
// a drop-down list's selection as decimal text. What the write answers is not looked at: a file
// that cannot be written leaves the setting unsaved, and the program carries on.
void storeText(SettingKey setting, std::string_view editBox);
void storeSelection(SettingKey setting, std::string_view list);

}  // namespace talvoren::app
