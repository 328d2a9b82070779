#pragma once

#include <span>
#include <string>
#include <vector>

#include "drafts/draft_canvas.h"
#include "drafts/subtitle_row.h"
#include "export/export_choices.h"

namespace talvoren {

// One save of a draft's rows: the files the choices make (exportParts), each written in the
// style's format in one step as writeExportFile does. Reads nothing but its arguments, so that any
// thread may call it.

// A file of the save: its text track (0 for the one file of a save) and path; for a file that
// could not be written, the system's words for why.
struct SaveFile {
  int track = 0;
  std::string path;
  std::string reason;
};

struct DraftSaveResult {
  std::vector<SaveFile> written;  // in track order
  std::vector<SaveFile> failed;   // every file that could not be written; the others are
  // No row was chosen: nothing was written and nothing failed.
  bool nothingToSave() const { return written.empty() && failed.empty(); }
};

// Into a folder, joined as outputFilePath joins it: "NAME.EXT", or with one file per text track
// "NAME.trackN.EXT" for each track that keeps a row.
DraftSaveResult saveDraftToFolder(const std::string& folder, const std::string& draftName,
                                  std::span<const SubtitleRow> rows, int saveStyle,
                                  const ExportChoices& choices, const DraftCanvas& canvas);

// To a chosen path "DIR\NAME.EXT": that one file, or with one file per text track
// "DIR\NAME.trackN.EXT" beside it for each track that keeps a row.
DraftSaveResult saveDraftAs(const std::string& path, std::span<const SubtitleRow> rows,
                            int saveStyle, const ExportChoices& choices, const DraftCanvas& canvas);

}  // namespace talvoren
