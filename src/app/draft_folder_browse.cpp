#include <windows.h>

#include <string>

#include "app/control_names.h"
#include "app/draft_list_handlers.h"
#include "app/main_window.h"
#include "gui/folder_browser.h"

namespace talvoren::app {

void onBrowseDraftFolder() {
  const std::string chosen =
      gui::folderBrowser()(GetActiveWindow(), "请选择‘com.lveditor.draft’文件夹");
  // The backslash is added even to a drive root, which already ends in one.
  if (!chosen.empty()) mainWindow().edit(kDraftFolderBox).setText(chosen + "\\");
}

}  // namespace talvoren::app
