#pragma once

#include <string>
#include <vector>

#include "command_line.h"
#include "drafts/draft_reading.h"
#include "export/export_choices.h"
#include "platform/bytes.h"

namespace talvoren::cli {

// One output file of a draft: the one file (track 0), or that of one text track.
struct ExtractedFile {
  int track = 0;
  Bytes bytes;  // exactly what the program's Save writes for it
};

// One draft turned into the bytes of its output files, or the reason it cannot be.
struct DraftExtraction {
  bool ok = false;
  std::vector<ExtractedFile> files;  // when ok: at least one
  std::string problem;  // when not ok: the cause, e.g. "no subtitles in the draft; nothing written"
  std::string warning = {};  // what was read past, ok or not: "" when nothing was
};

// How a draft's files are laid out: the format and the choices of rows, and the Save's bytes (for
// SubRip a byte-order mark, CR LF, no line break at the end) or, for pipelines, Unix text (no
// mark, LF after every line).
struct OutputForm {
  OutputFormat format = OutputFormat::srt;
  bool unixText = false;
  ExportChoices choices;
  // Whether the draft is one of a --all run, where a folder of drafts is no draft to name.
  bool ofAll = false;
  // The folder of the desktop program's kept corrections, applied to the rows; none when empty.
  std::string correctionsFolder = {};
};

// Reads the draft in `folder` (no trailing separator) the way the program's import does, from
// `file` when one is named (a draft_content.json or draft_info.json of the folder), or the
// project's other timeline `timelineId` when one is named, and lays the rows the choices keep out
// in `form`.
DraftExtraction extractDraft(const std::string& folder, const std::string& file,
                             const OutputForm& form, const std::string& timelineId = {});

// The reading's cause for giving no rows, in the words of the extractor's messages; for a folder
// that holds drafts, with a hint to use --all unless `ofAll`.
std::string problemOf(const DraftReading& reading, const std::string& folder, bool ofAll = false);

// What the extractor says of a draft read with bytes that are not UTF-8 replaced, "" for none:
// "3 bytes that are not UTF-8 were replaced in draft_content.json".
std::string replacedBytesWarning(const DraftReading& reading);

// The Save's bytes as Unix text: without the byte-order mark, LF for CR LF, a last line break.
Bytes unixTextOf(const Bytes& saveBytes);

}  // namespace talvoren::cli
