#pragma once

#include <windows.h>

#include <functional>
#include <string>

namespace talvoren::gui {

// What the save-file dialog offers. The filter is one description and one pattern separated by a
// vertical bar, e.g. "字幕文件(*.srt)|*.srt".
struct SaveFileRequest {
  std::string filter;
  std::string defaultExtension;  // without the dot; added to a name typed without one
  std::string initialName;
  std::string initialFolder;  // where the dialog opens; "" leaves it to the system
};

// The system's modal save-file dialog: no read-only box, the folder must exist, replacing an
// existing file is confirmed first. The chosen full path, or "" when cancelled.
std::string askSaveFileName(HWND owner, const SaveFileRequest& request);

// The dialog the program opens: askSaveFileName, unless a test has put its own answer here.
using SaveFileDialog = std::function<std::string(HWND owner, const SaveFileRequest& request)>;
SaveFileDialog& saveFileDialog();

}  // namespace talvoren::gui
