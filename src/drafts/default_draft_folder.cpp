/*
 * Works out which folder to show drafts from on a first start. Candidates come from each editor's
 * Qt settings file, the current user's registry and the default folders under the local
 * application data folder. Configured values are normalised to backslash paths ending in one
 * backslash. draftFolderCandidates fixes the order, and firstExistingDraftFolder picks the first
 * that passes the FolderCheck it is given.
 */
#include "drafts/default_draft_folder.h"

#include "drafts/qt_ini_value.h"
#include "platform/file_write.h"
#include "platform/known_folders.h"
#include "platform/registry_text.h"

namespace talvoren {
namespace {

constexpr std::string_view kDraftsInEditorFolder = "\\User Data\\Projects\\com.lveditor.draft\\";
constexpr std::string_view kJianyingFolder = "\\JianyingPro";
constexpr std::string_view kCapCutFolder = "\\CapCut";

bool isSeparator(char c) {
  return c == '\\' || c == '/';
}

bool isLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// "D:\..." or a share's "\\server\...".
bool isAbsoluteWindowsPath(std::string_view path) {
  const bool onDrive =
      path.size() >= 3 && isLetter(path[0]) && path[1] == ':' && isSeparator(path[2]);
  const bool onShare =
      path.size() >= 3 && isSeparator(path[0]) && isSeparator(path[1]) && !isSeparator(path[2]);
  return onDrive || onShare;
}

std::string withoutTrailingBackslash(std::string folder) {
  // Only one backslash is dropped, because the folder constants appended next begin with their
  // own.
  if (!folder.empty() && folder.back() == '\\') folder.pop_back();
  return folder;
}

std::string editorFolder(std::string_view localAppData, std::string_view editor) {
  return withoutTrailingBackslash(std::string(localAppData)) + std::string(editor);
}

std::optional<std::string> settingsFileLocation(std::string_view localAppData,
                                                std::string_view editor) {
  const auto value =
      readQtIniValue(editorFolder(localAppData, editor) + std::string(kEditorSettingsFile),
                     kEditorSettingsSection, kCustomDraftPathKey);
  return value ? configuredDraftFolder(*value) : std::nullopt;
}

std::string defaultLocation(std::string_view localAppData, std::string_view editor) {
  return editorFolder(localAppData, editor) + std::string(kDraftsInEditorFolder);
}

std::optional<std::string> registryLocation() {
  return currentUserRegistryText(kJianyingRegistryKey, kCustomDraftPathKey);
}

}  // namespace

std::optional<std::string> configuredDraftFolder(std::string_view value) {
  if (!isAbsoluteWindowsPath(value)) return std::nullopt;
  std::string folder;
  for (const char c : value) {
    // A control character below 0x20 rejects the whole value instead of being dropped.
    if (static_cast<unsigned char>(c) < 0x20) return std::nullopt;
    folder += c == '/' ? '\\' : c;
  }
  while (folder.size() > 3 && folder.back() == '\\') folder.pop_back();
  if (folder.back() != '\\') folder += '\\';
  return folder;
}

std::vector<std::string> draftFolderCandidates(std::string_view localAppData,
                                               const std::optional<std::string>& registryValue) {
  std::vector<std::string> candidates;
  const auto add = [&](const std::optional<std::string>& folder) {
    if (folder) candidates.push_back(*folder);
  };
  const bool appDataKnown = !localAppData.empty();
  if (appDataKnown) add(settingsFileLocation(localAppData, kJianyingFolder));
  add(registryValue ? configuredDraftFolder(*registryValue) : std::nullopt);
  // The early return comes after the registry candidate, so that candidate keeps its second place
  // whenever the folder is known.
  if (!appDataKnown) return candidates;
  add(defaultLocation(localAppData, kJianyingFolder));
  add(settingsFileLocation(localAppData, kCapCutFolder));
  add(defaultLocation(localAppData, kCapCutFolder));
  return candidates;
}

std::vector<std::string> draftFolderCandidates() {
  return draftFolderCandidates(localAppDataFolder(), registryLocation());
}

StartDraftFolder firstExistingDraftFolder(const std::vector<std::string>& candidates,
                                          std::string_view localAppData,
                                          const FolderCheck& exists) {
  for (const std::string& folder : candidates) {
    // The check gets the folder without its trailing backslash, but the returned folder keeps it.
    if (exists(withoutTrailingBackslash(folder))) return {folder, true};
  }
  return {defaultLocation(localAppData, kJianyingFolder), false};
}

StartDraftFolder firstStartDraftFolder() {
  const std::string localAppData = localAppDataFolder();
  // The local application data folder is asked for once, and the same text goes to both the
  // candidate list and the fallback.
  return firstExistingDraftFolder(draftFolderCandidates(localAppData, registryLocation()),
                                  localAppData, folderExists);
}

}  // namespace talvoren
