#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace talvoren {

// The status bar's first text at start.
inline constexpr std::string_view kWelcomeStatus = "欢迎使用Talvoren！";

// The status bar's first text after a first start that found no draft folder of either editor,
// until the user chooses one.
inline constexpr std::string_view kNoDraftFolderFoundStatus =
    "未找到草稿文件夹，请点“...”选择草稿文件夹";

// Status part 0 when a setting could not be written into config.ini: the system's reason; the
// setting holds until the program ends.
std::string settingsUnwrittenText(std::string_view reason);

// The selection a drop-down list takes for a stored index: one past the last item selects the
// last, a negative index selects none and reads -1 (as the list itself clamps what it is given).
int clampedSelection(int storedIndex, int itemCount);

// The folder to create at start: run directory + "\字幕保存" when the save folder box shows
// exactly the default save folder (byte for byte, case and final backslash included); nothing
// for any other folder, which is never created.
std::optional<std::string> defaultSaveFolderToCreate(std::string_view saveFolderText,
                                                     std::string_view runDirectory);

}  // namespace talvoren
