#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace talvoren {

struct DraftReading;
struct ProjectTimelines;

// What a draft read whole without a subtitle is called, in the status and in the batch's texts.
inline constexpr char kNoSubtitlesWords[] = "无字幕工程";

// The status line while a draft's rows are added: row i of n is in, the last row is in, or the
// draft has no subtitles (n is 0). `draftName` is the name the user double-clicked.
std::string parsingStatusText(std::string_view draftName, int64_t row, int64_t rowCount);
std::string parsedStatusText(std::string_view draftName, int64_t row, int64_t rowCount);
std::string noSubtitlesStatusText(std::string_view draftName);

// Whichever of the three belongs after row `row` (1-based) of `rowCount`.
std::string importStatusText(std::string_view draftName, int64_t row, int64_t rowCount);

// Why a draft gave no rows: it looks encrypted, its text is broken at a place (1-based line and
// column), or its file could not be read (for the reason given, shown when there is one).
std::string encryptedStatusText(std::string_view draftName);
std::string brokenDraftStatusText(std::string_view draftName, int64_t line, int64_t column);
// The reason goes through reasonInBrackets first.
std::string unreadableStatusText(std::string_view draftName, std::string_view reason);
// The draft file changed while it was read, twice: the editor is saving it.
std::string changingDraftStatusText(std::string_view draftName);

// The system's words for a failure as they stand in brackets: without the full stops, spaces and
// line breaks at their end.
std::string_view reasonInBrackets(std::string_view reason);

// What follows the import's status where the draft has kept corrections: how many were applied
// ("，已载入 K 处修改"), how many wait because the editor changed what they were made on, and a
// corrections file that could not be taken, with why and the name it was set aside under.
std::string correctionsNoteText(std::size_t applied, std::size_t setAside,
                                std::string_view setAsideAs, std::string_view reason);

// What follows the import's status where the project's Timelines/project.json could not be taken
// and the draft file `fileRead` was read in its stead: the fault, and that it may be older.
// Nothing for a project file without a fault.
std::string projectFileNoteText(const ProjectTimelines& project, std::string_view fileRead);

// What follows the import's status where bytes of the draft file that are not UTF-8 were read as
// U+FFFD (DraftReading::replacedBytes): "，3 个字节不是 UTF-8，已替换"; "" for none.
std::string replacedBytesNoteText(std::size_t replacedBytes);

// Status part 0 when a correction could not be kept beside config.ini: the system's reason.
std::string correctionsUnkeptText(std::string_view reason);

// The status line for a reading that gave no rows: one of the texts above by its outcome (or that
// the file is empty, or not UTF-8 text), and the no-subtitles text for a draft without subtitles or
// without a draft file.
std::string noRowsStatusText(std::string_view draftName, const DraftReading& reading);

}  // namespace talvoren
