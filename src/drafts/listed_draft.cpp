#include "drafts/listed_draft.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "drafts/draft_reading.h"
#include "drafts/encryption_guess.h"
#include "drafts/name_order.h"
#include "platform/file_bytes.h"
#include "platform/file_times.h"
#include "platform/local_time.h"

namespace talvoren {
namespace {

bool startsAsJson(std::string_view bytes) {
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  const size_t first = bytes.find_first_not_of(" \t\r\n");
  return first != std::string_view::npos && (bytes[first] == '{' || bytes[first] == '[');
}

bool before(const ListedDraft& a, const ListedDraft& b, DraftOrder order) {
  if (order.column == 2) {
    if (a.lastChange != b.lastChange)
      return order.descending ? a.lastChange > b.lastChange : a.lastChange < b.lastChange;
    return compareNamesAsCounted(a.name, b.name) < 0;
  }
  const int compared = order.column == 0 ? compareNamesAsCounted(a.name, b.name)
                                         : compareNamesAsCounted(a.path, b.path);
  if (compared != 0) return order.descending ? compared > 0 : compared < 0;
  return a.lastChange > b.lastChange;
}

}  // namespace

DraftMark markOfDraftStart(std::string_view firstBytes) {
  if (isEmptyOrZeros(firstBytes)) return DraftMark::empty;
  if (startsAsJson(firstBytes)) return DraftMark::none;
  if (looksUtf16(firstBytes)) return DraftMark::notUtf8;
  if (looksEncrypted(firstBytes)) return DraftMark::encrypted;
  return DraftMark::notJson;
}

std::string_view draftMarkText(DraftMark mark) {
  switch (mark) {
    case DraftMark::none:
      return "";
    case DraftMark::noFile:
      return "（无草稿文件）";
    case DraftMark::unreadable:
      return "（无法读取）";
    case DraftMark::empty:
      return "（文件为空）";
    case DraftMark::notUtf8:
      return "（不是UTF-8）";
    case DraftMark::encrypted:
      return "（已加密）";
    case DraftMark::notJson:
      return "（不是JSON）";
  }
  return "";
}

std::string shownDraftName(const ListedDraft& draft) {
  return draft.name + std::string(draftMarkText(draft.mark));
}

ListedDraft datedDraft(const DraftFolder& folder) {
  std::optional<int64_t> time = lastWriteSeconds(draftFilePath(folder.path));
  if (!time) time = lastWriteSeconds(draftInfoFilePath(folder.path));
  if (!time) time = lastWriteSeconds(folder.path);
  return {folder.name, folder.path, time.value_or(0)};
}

DraftMark draftMarkOf(const std::string& folder) {
  for (const std::string& file : {draftFilePath(folder), draftInfoFilePath(folder)}) {
    const FileContents start = readFileStart(file, kMarkSampleSize);
    if (start.status == FileReadStatus::missing) continue;
    return start.status == FileReadStatus::read ? markOfDraftStart(start.bytes)
                                                : DraftMark::unreadable;
  }
  return DraftMark::noFile;
}

ListedDraft describeDraft(const DraftFolder& folder) {
  ListedDraft draft = datedDraft(folder);
  draft.mark = draftMarkOf(folder.path);
  return draft;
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

std::vector<ListedDraft> listDraftsNewestFirst(const std::string& folderText,
                                               const StopAsked& stopAsked) {
  std::vector<ListedDraft> drafts;
  for (const DraftFolder& folder : listDraftFolders(folderText)) {
    if (stopAsked && stopAsked()) break;
    drafts.push_back(datedDraft(folder));
  }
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
