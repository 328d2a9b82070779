#pragma once

#include <string>

#include "command_line.h"
#include "platform/bytes.h"

namespace talvoren::cli {

// One draft turned into the bytes of its output file, or the reason it cannot be.
struct DraftExtraction {
  bool ok = false;
  Bytes fileBytes;      // when ok: exactly what the program's Save writes for this draft
  std::string problem;  // when not ok: the cause, e.g. "no subtitles in the draft; nothing written"
};

// How a draft's file is laid out: the format, and the Save's bytes (a byte-order mark, CR LF, no
// line break at the end) or, for pipelines, Unix text (no mark, LF after every line).
struct OutputForm {
  OutputFormat format = OutputFormat::srt;
  bool unixText = false;
};

// Reads the draft in `folder` (no trailing separator) the way the program's import does, from
// `file` when one is named (a draft_content.json or draft_info.json of the folder), and lays its
// rows out in `form`.
DraftExtraction extractDraft(const std::string& folder, const std::string& file, OutputForm form);

// The Save's bytes as Unix text: without the byte-order mark, LF for CR LF, a last line break.
Bytes unixTextOf(const Bytes& saveBytes);

}  // namespace talvoren::cli
