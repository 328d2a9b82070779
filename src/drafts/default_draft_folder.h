#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace talvoren {

// The editor's draft folder of the user whose desktop folder is given (empty when the system
// could not say): always on drive C:, with a trailing backslash. The user name is what stands
// between the first "\Users\" (case-sensitive) and the next backslash.
std::string defaultDraftFolder(std::string_view desktopPath);

// Whether a folder (given without a trailing backslash) exists.
using FolderCheck = std::function<bool(const std::string&)>;

// The draft folder to start with: the one above when it exists; else the first that exists of
// the editor's and then the international edition's draft folder under the local application
// data folder (which is "" when the system could not say), since a profile on another drive or
// a renamed profile folder misleads the rule above; else the one above all the same.
std::string defaultDraftFolder(std::string_view desktopPath, std::string_view localAppDataPath,
                               const FolderCheck& exists);

// The same for the user running the program, asking the system.
std::string defaultDraftFolder();

}  // namespace talvoren
