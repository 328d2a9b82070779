#include "drafts/changed_drafts.h"

#include "drafts/draft_folders.h"
#include "platform/file_write.h"

namespace talvoren {

std::vector<ListedDraft> changedDrafts(const std::string& folderText,
                                       const std::vector<std::string>& entryNames,
                                       const StopAsked& stopAsked) {
  const std::string listed = folderListedBy(folderText);
  // Without a trailing separator the listing shows only the entries that begin with the text
  // after the last one.
  const std::string_view prefix = std::string_view(folderText).substr(listed.size());
  std::vector<ListedDraft> drafts;
  for (const std::string& name : entryNames) {
    if (stopAsked && stopAsked()) break;
    if (name.empty() || name == "." || name == ".." || !name.starts_with(prefix)) continue;
    if (!folderExists(listed + name)) continue;
    // Every row of the draft: a project of several timelines has one for each.
    for (ListedDraft& draft : datedDraftRows({name, folderText + name})) {
      draft.mark = draftMarkOf(draft);
      drafts.push_back(std::move(draft));
    }
  }
  return drafts;
}

}  // namespace talvoren
