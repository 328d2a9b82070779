#pragma once

#include <string_view>

namespace talvoren::app {

// Asks for a folder with the folder dialog, owned by the active window and opened at the folder
// the box shows, and puts the choice with
// a backslash at its end into the main window's edit box `folderBox`; a cancelled dialog, or a
// choice without a file-system path, leaves the box as it was. True when a folder was chosen.
bool browseFolderInto(std::string_view folderBox, std::string_view prompt);

}  // namespace talvoren::app
