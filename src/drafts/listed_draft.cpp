#include "drafts/listed_draft.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <optional>

#include "drafts/draft_reading.h"
#include "drafts/draft_timelines.h"
#include "drafts/editor_files.h"
#include "drafts/encryption_guess.h"
#include "drafts/name_order.h"
#include "json/json_grammar.h"
#include "platform/file_bytes.h"
#include "platform/file_times.h"
#include "platform/local_time.h"

namespace talvoren {
namespace {

using json_grammar::Fault;

// Whether a value other than a string begins at `p`, by the grammar's first steps: every such
// value the reader loads, if only to find it is no object (a draft without subtitles to the
// reader). The first bytes tell no more: the value may go on past them.
bool startsAsValueNotString(const char* p, const char* end) {
  if (p == end) return false;
  if (*p == '{' || *p == '[' || *p == '-' || json_grammar::isDigit(*p)) return true;
  json_grammar::Literal literal;
  if (json_grammar::stepOverLiteral(p, end, literal) != Fault::none) return false;
  return p == end || !((*p >= 'a' && *p <= 'z') || (*p >= 'A' && *p <= 'Z'));
}

// The content of the string at `p` as far as the first bytes hold it, its escapes decoded as the
// reader decodes them.
std::string stringStart(const char* p, const char* end) {
  std::string content;
  for (++p; p < end && *p != '"';) {
    if (*p != '\\') {
      content += *p++;
    } else if (json_grammar::decodeEscape(p, end, &content) != Fault::none) {
      break;
    }
  }
  return content;
}

// Whether the first bytes begin a JSON text the reader loads. A text that is one string the reader
// reads once more as JSON, as a script's eval does, which is how it reads a whole draft wrapped in
// a string: that string's content must begin a value then, blanks before it allowed.
bool startsAsJson(std::string_view bytes) {
  const char* const end = bytes.data() + bytes.size();
  const char* const p = json_grammar::valueStart(bytes.data(), end);
  if (p == end || *p != '"') return startsAsValueNotString(p, end);
  const std::string content = stringStart(p, end);
  const char* const contentEnd = content.data() + content.size();
  const char* const value = json_grammar::blanksEnd(content.data(), contentEnd);
  return value < contentEnd && (*value == '"' || startsAsValueNotString(value, contentEnd));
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
  // The reader cuts the text at its first zero byte: so does the mark.
  if (!isEmptyOrZeros(firstBytes) && startsAsJson(firstBytes.substr(0, firstBytes.find('\0')))) {
    return DraftMark::none;
  }
  switch (outcomeOfBytesNotJson(firstBytes)) {
    case DraftOutcome::empty:
      return DraftMark::empty;
    case DraftOutcome::notUtf8:
      return DraftMark::notUtf8;
    case DraftOutcome::looksEncrypted:
      return DraftMark::encrypted;
    default:
      return DraftMark::notJson;
  }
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

std::string outputNameOf(const ListedDraft& draft) {
  return draft.outputName.empty() ? draft.name : draft.outputName;
}

std::string draftRowKey(const ListedDraft& draft) {
  return draft.timelineId.empty() ? draft.path : draft.path + '\0' + draft.timelineId;
}

namespace {

// The time of the file the draft is read from: the first of the candidates in chosen order.
int64_t lastChangeOf(const std::string& folder, const std::vector<std::string>& candidates,
                     const std::string& fallback) {
  for (const std::string& file : inChosenOrder(folder, candidates)) {
    if (const std::optional<int64_t> time = lastWriteSeconds(pathInDraft(folder, file)))
      return *time;
  }
  return lastWriteSeconds(fallback).value_or(0);
}

}  // namespace

ListedDraft datedDraft(const DraftFolder& folder) {
  return {folder.name, folder.path,
          lastChangeOf(folder.path, draftFileCandidates(folder.path), folder.path)};
}

std::vector<ListedDraft> datedDraftRows(const DraftFolder& folder) {
  const ProjectTimelines project = projectTimelines(folder.path);
  std::vector<ListedDraft> rows{
      {folder.name, folder.path,
       lastChangeOf(folder.path, draftFileCandidatesOf(project), folder.path)}};
  const std::vector<TimelineFileName> fileNames = timelineFileNames(folder.name, project.others);
  for (std::size_t i = 0; i < project.others.size(); ++i) {
    const DraftTimeline& timeline = project.others[i];
    const std::string own = pathInDraft(
        folder.path, std::string(kTimelinesFolderName) + kRelativeSeparator + timeline.id);
    rows.push_back({timelineRowName(folder.name, timeline.name), folder.path,
                    lastChangeOf(folder.path, draftFileCandidatesOf({}, timeline.id), own),
                    DraftMark::none, timeline.id, fileNames[i].fileName});
  }
  return rows;
}

DraftMark draftMarkOf(const ListedDraft& draft) {
  for (const std::string& file : draftFileCandidates(draft.path, draft.timelineId)) {
    const FileContents start = readFileStart(pathInDraft(draft.path, file), kMarkSampleSize);
    if (start.status == FileReadStatus::missing) continue;
    return start.status == FileReadStatus::read ? markOfDraftStart(start.bytes)
                                                : DraftMark::unreadable;
  }
  return DraftMark::noFile;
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
    std::vector<ListedDraft> rows = datedDraftRows(folder);
    drafts.insert(drafts.end(), std::make_move_iterator(rows.begin()),
                  std::make_move_iterator(rows.end()));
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
