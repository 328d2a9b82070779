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
};

// Reads the draft in `folder` (no trailing separator) the way the program's import does and lays
// the rows the choices keep out in `format`.
DraftExtraction extractDraft(const std::string& folder, OutputFormat format,
                             const ExportChoices& choices = {});

// The reading's cause for giving no rows, in the words of the extractor's messages.
std::string problemOf(const DraftReading& reading, const std::string& folder);

}  // namespace talvoren::cli
