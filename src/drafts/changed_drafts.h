#pragma once

#include <string>
#include <vector>

#include "drafts/listed_draft.h"

namespace talvoren {

// The drafts a listing of folderText would show now among `entryNames`, names of entries of the
// folder it lists (folderListedBy) as a change notice gives them: each one that is a draft folder
// dated and marked, as the listing's two rounds do (datedDraft, draftMarkOf); a name no longer
// there, or not a folder, is left out.
// One draft read per name, whatever the size of the folder. Stops between two names once
// `stopAsked` says so.
std::vector<ListedDraft> changedDrafts(const std::string& folderText,
                                       const std::vector<std::string>& entryNames,
                                       const StopAsked& stopAsked = {});

}  // namespace talvoren
