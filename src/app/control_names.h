#pragma once

// The names of the program's controls, as the window tables give them: one home for each, so that
// a misspelt name fails to compile instead of failing at run time.
namespace talvoren::app {

// The main window.
inline constexpr char kSettingsTabs[] = "高级选择夹";
inline constexpr char kDraftFolderGroup[] = "分组框1";
inline constexpr char kDraftFolderBox[] = "草稿路径";
inline constexpr char kBrowseDraftFolderButton[] = "路径设置1";
inline constexpr char kSaveFolderGroup[] = "分组框3";
inline constexpr char kSaveFolderBox[] = "保存路径";
inline constexpr char kBrowseSaveFolderButton[] = "路径设置2";
inline constexpr char kOpenSaveFolderLabel[] = "路径打开";
inline constexpr char kSaveStyleGroup[] = "分组框4";
inline constexpr char kSaveStyleList[] = "保存样式";
inline constexpr char kSaveFileDialog[] = "通用对话框";
inline constexpr char kAutoSaveGroup[] = "分组框5";
inline constexpr char kAutoSaveModeList[] = "自动保存模式";
inline constexpr char kIntervalLabel[] = "透明标签2";
inline constexpr char kIntervalBox[] = "时间间隔";
inline constexpr char kIntervalUnitLabel[] = "透明标签1";
inline constexpr char kAutoSaveTimer[] = "时钟";
// The content page: what a save holds.
inline constexpr char kSavedTextsGroup[] = "分组框6";
inline constexpr char kSavedTextsList[] = "保存内容";
inline constexpr char kChosenTracksLabel[] = "轨道标签";
inline constexpr char kChosenTracksBox[] = "选定轨道";
inline constexpr char kSameTimeTextsGroup[] = "分组框7";
inline constexpr char kSameTimeTextsList[] = "同时文字";
inline constexpr char kSubtitleTable[] = "列表框";
// Its columns: the time range, the text (which takes the width the others leave), the track.
inline constexpr int kTimeColumn = 0;
inline constexpr int kTextColumn = 1;
inline constexpr int kTrackColumn = 2;
inline constexpr char kCellEditor[] = "修改框";
inline constexpr char kSaveAsButton[] = "另存为";
inline constexpr char kSaveButton[] = "保存";
inline constexpr char kStatusBar[] = "状态条";

// The draft list window.
inline constexpr char kDraftList[] = "列表框";

}  // namespace talvoren::app
