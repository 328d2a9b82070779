#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/file_write.h"
#include "settings/settings_keys.h"

namespace talvoren {

// The settings file beside the executable: run directory (no trailing backslash) + "\config.ini".
std::string settingsFilePath(std::string_view runDirectory);

// The save folder used when none is stored: run directory + "\字幕保存\" (with the backslash).
std::string defaultSaveFolder(std::string_view runDirectory);

// A stored setting as text, or `fallback` when it is missing.
std::string readSetting(std::string_view settingsPath, SettingKey setting,
                        std::string_view fallback);

// A stored setting as text, or nothing when it is missing.
std::optional<std::string> readStoredSetting(std::string_view settingsPath, SettingKey setting);

// A stored list selection: the setting's text (or `fallback`) read as an integer the run time's
// way ("7" is 7, "abc" 0, "0.5" 0, "1e9" 1, "１０" 10). Clamp it to the list with clampedSelection.
int readSelectionSetting(std::string_view settingsPath, SettingKey setting,
                         std::string_view fallback);

// Stores a control's text unchanged, or a list selection as decimal text.
FileWriteResult writeSetting(std::string_view settingsPath, SettingKey setting,
                             std::string_view value);
FileWriteResult writeSelectionSetting(std::string_view settingsPath, SettingKey setting,
                                      int selection);

}  // namespace talvoren
