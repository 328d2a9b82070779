#include "app/folder_box_browse.h"

#include <windows.h>

#include <string>

#include "app/dialog_open.h"
#include "app/main_window.h"
#include "gui/folder_browser.h"

namespace talvoren::app {

void browseFolderInto(std::string_view folderBox, std::string_view prompt) {
  std::string chosen;
  {
    const DialogOpen dialog;
    chosen = gui::folderBrowser()(GetActiveWindow(), prompt);
  }
  // The backslash is added even to a drive root, which already ends in one.
  if (!chosen.empty()) mainWindow().edit(folderBox).setText(chosen + "\\");
}

}  // namespace talvoren::app
