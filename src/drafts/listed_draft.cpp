#include "drafts/listed_draft.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "drafts/draft_reading.h"
#include "platform/file_times.h"
#include "platform/local_time.h"

namespace talvoren {
namespace {

std::optional<int64_t> draftFileTime(const std::string& folder) {
  if (auto time = lastWriteSeconds(draftFilePath(folder))) return time;
  if (auto time = lastWriteSeconds(draftInfoFilePath(folder))) return time;
  return lastWriteSeconds(folder);
}

bool before(const ListedDraft& a, const ListedDraft& b, DraftOrder order) {
  if (order.column == 2) {
    if (a.lastChange != b.lastChange)
      return order.descending ? a.lastChange > b.lastChange : a.lastChange < b.lastChange;
    return a.name < b.name;
  }
  const std::string& left = order.column == 0 ? a.name : a.path;
  const std::string& right = order.column == 0 ? b.name : b.path;
  if (left != right) return order.descending ? left > right : left < right;
  return a.lastChange > b.lastChange;
}

}  // namespace

ListedDraft describeDraft(const DraftFolder& folder) {
  return {folder.name, folder.path, draftFileTime(folder.path).value_or(0)};
}

void sortDrafts(std::vector<ListedDraft>& drafts, DraftOrder order) {
  std::stable_sort(
      drafts.begin(), drafts.end(),
      [order](const ListedDraft& a, const ListedDraft& b) { return before(a, b, order); });
}

DraftOrder orderAfterHeaderClick(DraftOrder current, int column) {
  if (column == current.column) return {column, !current.descending};
  return {column, column == 2};
}

std::vector<ListedDraft> listDraftsNewestFirst(const std::string& folderText) {
  std::vector<ListedDraft> drafts;
  for (const DraftFolder& folder : listDraftFolders(folderText))
    drafts.push_back(describeDraft(folder));
  sortDrafts(drafts, {});
  return drafts;
}

std::string lastChangeText(int64_t unixSeconds) {
  if (unixSeconds == 0) return {};
  const LocalDateTime local = localDateTimeAt(unixSeconds);
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", local.year, local.month, local.day,
                local.hour, local.minute);
  return text;
}

}  // namespace talvoren
