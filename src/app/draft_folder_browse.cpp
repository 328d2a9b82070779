#include "app/control_names.h"
#include "app/draft_list_handlers.h"
#include "app/folder_box_browse.h"

namespace talvoren::app {

void onBrowseDraftFolder() {
  if (browseFolderInto(kDraftFolderBox, "请选择‘com.lveditor.draft’文件夹")) startDraftListing();
}

}  // namespace talvoren::app
