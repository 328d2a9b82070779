/*
 * Maps each SettingKey onto the profile-file functions: reads and writes pass its section and key
 * to readIniValue, storedIniValue and writeIniValue, and list selections go through textToInteger
 * and integerToText.
 */
#include "settings/settings.h"

#include "platform/number_text.h"
#include "settings/ini_file.h"

namespace talvoren {

std::string settingsFilePath(std::string_view runDirectory) {
  // Joined with one backslash, so "C:\app" gives "C:\app\config.ini"; a run directory ending in a
  // backslash would double it.
  return std::string(runDirectory) + "\\" + std::string(kSettingsFileName);
}

std::string defaultSaveFolder(std::string_view runDirectory) {
  return std::string(runDirectory) + "\\" + std::string(kDefaultSaveFolderName) + "\\";
}

std::string readSetting(std::string_view settingsPath, SettingKey setting,
                        std::string_view fallback) {
  return readIniValue(settingsPath, setting.section, setting.key, fallback);
}

std::optional<std::string> readStoredSetting(std::string_view settingsPath, SettingKey setting) {
  return storedIniValue(settingsPath, setting.section, setting.key);
}

int readSelectionSetting(std::string_view settingsPath, SettingKey setting,
                         std::string_view fallback) {
  return textToInteger(readSetting(settingsPath, setting, fallback));
}

FileWriteResult writeSetting(std::string_view settingsPath, SettingKey setting,
                             std::string_view value) {
  return writeIniValue(settingsPath, setting.section, setting.key, value);
}

FileWriteResult writeSelectionSetting(std::string_view settingsPath, SettingKey setting,
                                      int selection) {
  return writeSetting(settingsPath, setting, integerToText(selection));
}

}  // namespace talvoren
