#include "drafts/default_draft_folder.h"

#include "drafts/text_between.h"
#include "platform/file_write.h"
#include "platform/known_folders.h"

namespace talvoren {
namespace {

constexpr std::string_view kDraftsInAppData = "\\User Data\\Projects\\com.lveditor.draft\\";

// The folder without its trailing backslash, as the system's folder checks want it.
std::string withoutTrailingBackslash(std::string folder) {
  if (!folder.empty() && folder.back() == '\\') folder.pop_back();
  return folder;
}

}  // namespace

std::string defaultDraftFolder(std::string_view desktopPath) {
  std::string desktop(desktopPath);
  if (!desktop.empty() && desktop.back() != '\\') desktop += '\\';
  return "C:\\Users\\" + textBetween(desktop, "\\Users\\", "\\") + "\\AppData\\Local\\JianyingPro" +
         std::string(kDraftsInAppData);
}

std::string defaultDraftFolder(std::string_view desktopPath, std::string_view localAppDataPath,
                               const FolderCheck& exists) {
  const std::string byRule = defaultDraftFolder(desktopPath);
  if (exists(withoutTrailingBackslash(byRule)) || localAppDataPath.empty()) return byRule;
  for (const std::string_view editor : {"\\JianyingPro", "\\CapCut"}) {
    const std::string folder = withoutTrailingBackslash(std::string(localAppDataPath)) +
                               std::string(editor) + std::string(kDraftsInAppData);
    if (exists(withoutTrailingBackslash(folder))) return folder;
  }
  return byRule;
}

std::string defaultDraftFolder() {
  return defaultDraftFolder(desktopFolder(), localAppDataFolder(), folderExists);
}

}  // namespace talvoren
