#pragma once

#include <string>
#include <vector>

#include "platform/directory_listing.h"

namespace talvoren {

// A draft of the draft list: its folder name (also the draft's name) and its folder path.
using DraftFolder = DirectoryEntry;

// The drafts of a draft folder, as the draft list shows them: every sub-folder matching
// folderText + "*", in the system's order. See listDirectories for the folder text rule.
inline std::vector<DraftFolder> listDraftFolders(const std::string& folderText) {
  return listDirectories(folderText);
}

// The folder whose entries a listing of folderText shows, the one to watch for changes: the text
// up to and including its last separator ("" when it has none). With the usual trailing separator
// that is the folder itself; without one, its parent.
inline std::string folderListedBy(const std::string& folderText) {
  const size_t last = folderText.find_last_of("\\/");
  return last == std::string::npos ? std::string() : folderText.substr(0, last + 1);
}

}  // namespace talvoren
