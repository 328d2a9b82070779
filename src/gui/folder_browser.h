#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <string_view>

namespace talvoren::gui {

// The system's folder-browse dialog, owned by `owner`, showing `prompt` and an edit field for
// typing a path, opened at `startFolder` (a trailing backslash or none), or at the nearest folder
// above it that exists. The chosen folder as the system gives it (a trailing backslash only on a
// drive root); "" when cancelled or when the choice has no file-system path.
std::string browseForFolder(HWND owner, std::string_view prompt, std::string_view startFolder);

// The folder dialog the program asks: browseForFolder, unless a test has put its own answer here.
using FolderBrowser =
    std::function<std::string(HWND owner, std::string_view prompt, std::string_view startFolder)>;
FolderBrowser& folderBrowser();

}  // namespace talvoren::gui
