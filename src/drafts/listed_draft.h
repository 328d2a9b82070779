#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "drafts/draft_folders.h"

namespace talvoren {

// A draft as the draft list shows it: its folder, and when it last changed.
struct ListedDraft {
  std::string name;        // the folder's name, which is also the draft's name
  std::string path;        // the folder text followed by the name
  int64_t lastChange = 0;  // seconds since 1970-01-01 UTC; 0 when the system would not say
};

// When the draft last changed: the time of its draft file (draft_content.json, else
// draft_info.json), else of its folder.
ListedDraft describeDraft(const DraftFolder& folder);

// The order of the list: by one of its columns (0 name, 1 path, 2 last change), either way.
// Equal keys keep the newest first, then the name.
struct DraftOrder {
  int column = 2;
  bool descending = true;
  bool operator==(const DraftOrder&) const = default;
};
void sortDrafts(std::vector<ListedDraft>& drafts, DraftOrder order);

// A click on a column's header: the column the list is in order by turns round; another column
// sorts by it, names and paths from A, times from the newest.
DraftOrder orderAfterHeaderClick(DraftOrder current, int column);

// Every draft of a draft folder described, newest first: what the listing thread hands over.
std::vector<ListedDraft> listDraftsNewestFirst(const std::string& folderText);

// The last change as the list shows it, "2026-12-12 20:50" in local time; "" when unknown.
std::string lastChangeText(int64_t unixSeconds);

}  // namespace talvoren
