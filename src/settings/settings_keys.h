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
// What a save holds: which texts (the item of the list), the chosen tracks' list as typed, and
// what becomes of texts at the same time (the item of the list).
inline constexpr SettingKey kSavedTextsSetting{kSaveSection, "内容"};
inline constexpr SettingKey kChosenTracksSetting{kSaveSection, "轨道"};
inline constexpr SettingKey kSameTimeTextsSetting{kSaveSection, "同时"};
// The main window's place and its table's columns, in 96-DPI pixels: the frame when not
// maximised, whether it was, and the widths the user gave the time and track columns.
inline constexpr std::string_view kWindowSection = "窗口";
inline constexpr SettingKey kWindowLeftSetting{kWindowSection, "左"};
inline constexpr SettingKey kWindowTopSetting{kWindowSection, "上"};
inline constexpr SettingKey kWindowWidthSetting{kWindowSection, "宽"};
inline constexpr SettingKey kWindowHeightSetting{kWindowSection, "高"};
inline constexpr SettingKey kWindowMaximisedSetting{kWindowSection, "最大化"};
inline constexpr SettingKey kTimeColumnSetting{kWindowSection, "时间列宽"};
inline constexpr SettingKey kTrackColumnSetting{kWindowSection, "轨道列宽"};

// Defaults for a missing key. The two folders' defaults depend on the machine: the draft folder's
// comes from the drafts room, the save folder's from defaultSaveFolder.
inline constexpr std::string_view kDefaultSaveStyle = "1";
inline constexpr std::string_view kDefaultAutoSaveMode = "0";
inline constexpr std::string_view kDefaultAutoSaveInterval = "10";
inline constexpr std::string_view kDefaultSavedTexts = "0";
inline constexpr std::string_view kDefaultChosenTracks = "";
inline constexpr std::string_view kDefaultSameTimeTexts = "0";

inline constexpr std::string_view kSettingsFileName = "config.ini";
inline constexpr std::string_view kDefaultSaveFolderName = "字幕保存";

}  // namespace talvoren
