#include "app/control_names.h"
#include "app/draft_list_handlers.h"
#include "app/folder_box_browse.h"
#include "app/main_window.h"
#include "desktop/start_rules.h"

namespace talvoren::app {

// Once a folder is chosen, the first start's word on choosing one has done its work.
void onBrowseDraftFolder() {
  if (!browseFolderInto(kDraftFolderBox, "请选择‘com.lveditor.draft’文件夹")) return;
  if (mainWindow().statusBar(kStatusBar).partText(0) == kNoDraftFolderFoundStatus)
    showStatusText(std::string(kWelcomeStatus));
  startDraftListing();
}

}  // namespace talvoren::app
