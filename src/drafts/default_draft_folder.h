#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace talvoren {

// Where the editors keep a draft location the user moved their drafts to ("全局设置" → "草稿位置"):
// a Qt settings file under each editor's folder in the local application data folder, and, for
// older versions of JianyingPro, a value of the current user's registry.
inline constexpr std::string_view kEditorSettingsFile = "\\User Data\\Config\\globalSetting";
inline constexpr std::string_view kEditorSettingsSection = "General";
inline constexpr std::string_view kCustomDraftPathKey = "currentCustomDraftPath";
inline constexpr std::string_view kJianyingRegistryKey =
    "Software\\Bytedance\\JianyingPro\\GlobalSettings\\History";

// A location the editor was told, as a draft folder text: backslashes between the names and one at
// the end. Nothing for a value that is no absolute Windows path (empty, relative, holding control
// characters), which the editor would not have written.
std::optional<std::string> configuredDraftFolder(std::string_view value);

// The draft folders to try when the program has none stored, in this order: JianyingPro's
// configured location (its settings file, then `registryValue`), JianyingPro's default,
// CapCut's configured location, CapCut's default. The defaults sit under the local application
// data folder (given without a trailing backslash; "" when the system could not say, and then
// only the registry's location is tried). A configured location that is missing, unreadable or
// nonsense is left out; reading is all that is done.
std::vector<std::string> draftFolderCandidates(std::string_view localAppData,
                                               const std::optional<std::string>& registryValue);

// The same for the user running the program, asking the system.
std::vector<std::string> draftFolderCandidates();

// Whether a folder (given without a trailing backslash) exists.
using FolderCheck = std::function<bool(const std::string&)>;

struct StartDraftFolder {
  std::string folder;  // with a trailing backslash
  bool found = false;  // false: no candidate exists, and `folder` is JianyingPro's default
};

// The first of `candidates` that exists as a folder, else JianyingPro's default under the local
// application data folder.
StartDraftFolder firstExistingDraftFolder(const std::vector<std::string>& candidates,
                                          std::string_view localAppData, const FolderCheck& exists);

// The draft folder of a first start, for the user running the program.
StartDraftFolder firstStartDraftFolder();

}  // namespace talvoren
