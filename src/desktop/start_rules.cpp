#include "desktop/start_rules.h"

#include "settings/settings.h"

namespace talvoren {

int clampedSelection(int storedIndex, int itemCount) {
  if (storedIndex < 0 || itemCount <= 0) return -1;
  return storedIndex < itemCount ? storedIndex : itemCount - 1;
}

std::optional<std::string> defaultSaveFolderToCreate(std::string_view saveFolderText,
                                                     std::string_view runDirectory) {
  const std::string folder = defaultSaveFolder(runDirectory);
  if (saveFolderText != folder) return std::nullopt;
  return folder.substr(0, folder.size() - 1);
}

}  // namespace talvoren
