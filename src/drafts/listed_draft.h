#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "drafts/draft_folders.h"

namespace talvoren {

// Why a draft will give no rows, as far as the first bytes of its draft file tell; `none` for a
// draft file that starts as a JSON text the reader loads does, a whole draft wrapped in a string
// included (whether it has subtitles is not known before reading).
enum class DraftMark { none, noFile, unreadable, empty, notUtf8, encrypted, notJson };

// A draft as the draft list shows it: its folder, when it last changed, and its mark. A project
// of several live timelines is one row for its main document and one for each other timeline.
struct ListedDraft {
  std::string name;        // the folder's name, which is also the draft's; "NAME · TIMELINE"
  std::string path;        // the folder text followed by the folder's name
  int64_t lastChange = 0;  // seconds since 1970-01-01 UTC; 0 when the system would not say
  DraftMark mark = DraftMark::none;
  std::string timelineId = {};  // another timeline's; "" for the main document
  std::string outputName =
      {};  // another timeline's files' name, "NAME.TIMELINE"; "" for the main's
};

// The name the draft's files take: the draft's name, or that of the timeline's files.
std::string outputNameOf(const ListedDraft& draft);
// What tells the rows apart, the draft's folder being the same for all its timelines.
std::string draftRowKey(const ListedDraft& draft);

// How many bytes of a draft file decide its mark: a small read, so that listing stays fast.
inline constexpr std::size_t kMarkSampleSize = 4096;

// The mark of a draft file that starts with these bytes (at most kMarkSampleSize of them), by the
// reader's own tests, in the order it applies them.
DraftMark markOfDraftStart(std::string_view firstBytes);

// The text shown after a marked draft's name, "" for none.
std::string_view draftMarkText(DraftMark mark);
// The name as the list shows it: the draft's name and its mark.
std::string shownDraftName(const ListedDraft& draft);

// When the draft last changed: the time of the draft file it is read from (see
// draftFileCandidates), else of its folder. Asked of the file system's entries and of the
// project's small project.json: no draft file is opened.
ListedDraft datedDraft(const DraftFolder& folder);
// The rows of a draft folder, dated so: the draft, and each other live timeline of its project
// (dated by its own draft file, else by its folder's).
std::vector<ListedDraft> datedDraftRows(const DraftFolder& folder);
// The mark of a row, from the first bytes of that same draft file: one small read.
DraftMark draftMarkOf(const ListedDraft& draft);

// The order of the list: by one of its columns (0 name, 1 path, 2 last change), either way.
// Names and paths compare as people count (compareNamesAsCounted). Equal keys keep the newest
// first, then the name.
struct DraftOrder {
  int column = 2;
  bool descending = true;
  bool operator==(const DraftOrder&) const = default;
};
void sortDrafts(std::vector<ListedDraft>& drafts, DraftOrder order);

// A click on a column's header: the column the list is in order by turns round; another column
// sorts by it, names and paths from A, times from the newest.
DraftOrder orderAfterHeaderClick(DraftOrder current, int column);

// Asked between two drafts by a long listing: true when it is no longer wanted.
using StopAsked = std::function<bool()>;

// Every draft of a draft folder dated, newest first, its mark not yet known: what the listing
// thread hands over first, the marks following. Once `stopAsked` says so, the drafts dated so far.
std::vector<ListedDraft> listDraftsNewestFirst(const std::string& folderText,
                                               const StopAsked& stopAsked = {});

// The last change as the list shows it, "2026-12-12 20:50" in local time; "" when unknown.
std::string lastChangeText(int64_t unixSeconds);

}  // namespace talvoren
