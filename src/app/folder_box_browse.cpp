#include "app/folder_box_browse.h"

#include <windows.h>

#include <string>

#include "app/dialog_open.h"
#include "app/main_window.h"
#include "gui/folder_browser.h"

namespace talvoren::app {

bool browseFolderInto(std::string_view folderBox, std::string_view prompt) {
  std::string chosen;
  {
    const DialogOpen dialog;
    chosen = gui::folderBrowser()(GetActiveWindow(), prompt, mainWindow().edit(folderBox).text());
  }
  // The backslash is added even to a drive root, which already ends in one.
  if (chosen.empty()) return false;
  mainWindow().edit(folderBox).setText(chosen + "\\");
  return true;
}

}  // namespace talvoren::app
