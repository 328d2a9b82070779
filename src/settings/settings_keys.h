#pragma once

#include <string_view>

namespace talvoren {

// Where each setting lives in config.ini. The names are those of the files users already have.
struct SettingKey {
  std::string_view section;
  std::string_view key;
};

inline constexpr std::string_view kReadSection = "读取";
inline constexpr std::string_view kSaveSection = "保存";

inline constexpr SettingKey kDraftFolderSetting{kReadSection, "路径"};
inline constexpr SettingKey kSaveFolderSetting{kSaveSection, "路径"};
inline constexpr SettingKey kSaveStyleSetting{kSaveSection, "样式"};
inline constexpr SettingKey kAutoSaveModeSetting{kSaveSection, "自保"};
inline constexpr SettingKey kAutoSaveIntervalSetting{kSaveSection, "自保时隔"};

// Defaults for a missing key. The two folders' defaults depend on the machine: the draft folder's
// comes from the drafts room, the save folder's from defaultSaveFolder.
inline constexpr std::string_view kDefaultSaveStyle = "1";
inline constexpr std::string_view kDefaultAutoSaveMode = "0";
inline constexpr std::string_view kDefaultAutoSaveInterval = "10";

inline constexpr std::string_view kSettingsFileName = "config.ini";
inline constexpr std::string_view kDefaultSaveFolderName = "字幕保存";

}  // namespace talvoren
