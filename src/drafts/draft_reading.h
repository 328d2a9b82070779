#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "drafts/draft_canvas.h"
#include "drafts/subtitle_row.h"
#include "platform/bytes.h"

namespace talvoren {

class JsonDocument;

// The editor writes one of these into each draft folder: the first on Windows, the second on
// macOS and in the newer international desktop versions. Where both exist the first is read.
inline constexpr char kDraftFileName[] = "draft_content.json";
inline constexpr char kDraftInfoFileName[] = "draft_info.json";

// How reading a draft ended. Every way but rowsRead leaves no rows.
enum class DraftOutcome {
  rowsRead,
  noFile,            // the folder has neither draft file
  unreadable,        // the file exists but could not be read (or is too large, or memory ran out)
  notJson,           // the text does not load; errorLine and errorColumn say where
  empty,             // no bytes, or only zero bytes (what a crash while saving leaves)
  notUtf8,           // text in another encoding than UTF-8 (UTF-16, GBK, Latin-1)
  looksEncrypted,    // not JSON text at all: an encrypted draft of a newer editor
  noSubtitles,       // loaded, but "materials.texts" is absent, empty or not an array
  changedWhileRead,  // another program wrote the file while it was read, and again on a second read
};

// What bytes that do not load as JSON are, by the reader's tests in the order it applies them:
// empty, notUtf8, looksEncrypted or else notJson. The draft list marks a draft by the same tests.
DraftOutcome outcomeOfBytesNotJson(std::string_view bytes);

struct DraftReading {
  DraftOutcome outcome = DraftOutcome::noFile;
  std::vector<SubtitleRow> rows;  // in time order
  int errorLine = 0;              // for notJson: 1-based place of the fault in the text
  int errorColumn = 0;
  std::string errorDescription;
  std::string reason;        // for unreadable: the system's words for why, when there are any
  bool notAnObject = false;  // for noSubtitles: the text's top-level value is no object, no draft
  DraftCanvas canvas = {};   // for rowsRead
  // For unreadable: the size of a file too large to load (each front end words it), else 0.
  uint64_t tooLargeSize = 0;
  // Which draft file was read, for the messages that name it: its path relative to the draft
  // folder ("draft_info.json", "Timelines/T1/draft_info.json").
  std::string fileName = kDraftFileName;
  // For noFile: the draft files looked for, relative to the draft folder, in order.
  std::vector<std::string> lookedFor = {};
  std::string draftId = {};  // for rowsRead: the document's top-level "id" (see DraftFacts)
  // For a text that loaded: how many of its bytes were not UTF-8 and read as U+FFFD, a few stray
  // bytes of another encoding that the reader reads past rather than refuse the draft for.
  std::size_t replacedBytes = 0;
};

// The draft_content.json of a draft folder (given without a trailing separator).
std::string draftFilePath(const std::string& folder);
// The file `reading` read in `folder`: the folder joined with the reading's fileName.
std::string readFilePath(const std::string& folder, const DraftReading& reading);

// The steps of the road from file to rows, for tests: a probe may throw std::bad_alloc at any
// of them to see that running out of memory there ends as unreadable.
enum class ReadingStep { fileRead, textLoaded, factsTaken, rowsMade };
using ReadingProbe = std::function<void(ReadingStep)>;

// Reads the draft in `folder` into rows: the main timeline's draft file where the folder is a
// project of timelines, else the root's (see draftFileCandidates). A draft file that another
// program writes while it is read (the editor saving) is read once more; what is read is never a
// mix of two versions. Most drafts are read in one pass over their text; only a text that pass
// leaves (a broken one, a field of an unusual kind) is loaded into `document`, which is then left
// holding that draft. Otherwise the document is left holding no value. Never throws.
DraftReading readDraftFolder(const std::string& folder, JsonDocument& document,
                             const ReadingProbe& probe = {});

// The same for another timeline of the project in `folder`, named by its id: its own draft file.
// An empty id reads the draft as readDraftFolder does.
DraftReading readDraftTimeline(const std::string& folder, const std::string& timelineId,
                               JsonDocument& document);

// The same from one draft file named by its path (a draft_content.json or a draft_info.json).
DraftReading readDraftFile(const std::string& file, JsonDocument& document,
                           const ReadingProbe& probe = {});

// The same from the draft file's bytes.
DraftReading readDraftBytes(const Bytes& bytes, JsonDocument& document,
                            const ReadingProbe& probe = {});

}  // namespace talvoren
