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

// Reads the draft in `folder` (no trailing separator) the way the program's import does and lays
// its rows out in `format`.
DraftExtraction extractDraft(const std::string& folder, OutputFormat format);

}  // namespace talvoren::cli
