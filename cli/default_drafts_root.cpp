#include "default_drafts_root.h"

#include "drafts/default_draft_folder.h"
#include "platform/known_folders.h"

namespace talvoren::cli {

std::vector<std::string> macDraftsRoots(const std::string& home) {
  return {home + "/Movies/JianyingPro/User Data/Projects/com.lveditor.draft/",
          home + "/Movies/CapCut/User Data/Projects/com.lveditor.draft/"};
}

std::vector<std::string> defaultDraftsRootCandidates() {
#if defined(_WIN32)
  // The same folders, in the same order, as the program tries when its settings name none.
  return draftFolderCandidates();
#elif defined(__APPLE__)
  const std::string home = homeFolder();
  if (home.empty()) return {};
  return macDraftsRoots(home);
#else
  return {};
#endif
}

}  // namespace talvoren::cli
