/*
 * Holds start-up rules: the text for a settings file that cannot be written, the clamping of a
 * stored drop-down index, and the choice of the default save folder to create.
 */
#include "desktop/start_rules.h"

#include "desktop/import_status.h"
#include "settings/settings.h"

namespace talvoren {

std::string settingsUnwrittenText(std::string_view reason) {
  std::string text = " 设置无法写入 config.ini（";
  text += reasonInBrackets(reason);
  text += "），本次运行仍然有效";
  return text;
}

int clampedSelection(int storedIndex, int itemCount) {
  if (storedIndex < 0 || itemCount <= 0) return -1;
  // Stored 5 with 3 items selects 2; an empty list selects none.
  return storedIndex < itemCount ? storedIndex : itemCount - 1;
}

std::optional<std::string> defaultSaveFolderToCreate(std::string_view saveFolderText,
                                                     std::string_view runDirectory) {
  const std::string folder = defaultSaveFolder(runDirectory);
  if (saveFolderText != folder) return std::nullopt;
  // Drops the final backslash that the compared default folder ends with.
  return folder.substr(0, folder.size() - 1);
}

}  // namespace talvoren
