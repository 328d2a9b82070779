#pragma once

#include <span>
#include <string>
#include <vector>

#include "drafts/draft_canvas.h"
#include "drafts/subtitle_row.h"
#include "export/edited_files.h"
#include "export/export_choices.h"

namespace talvoren {

// One save of a draft's rows: the files the choices make (exportParts), each written in the
// style's format in one step as writeExportFile does. Touches no shared state but the origin's
// record of written files, which is safe to share, so that any thread may call it.

// A file of the save: its text track (0 for the one file of a save) and path; for a file that
// could not be written, the system's words for why.
struct SaveFile {
  int track = 0;
  std::string path;
  std::string reason;
  KeptBecause keptBecause = KeptBecause::changedSince;  // for a kept file
};

// Why each file of a save into a folder that is a file failed, in the program's words.
inline constexpr char kNotAFolderReason[] = "保存路径不是文件夹";

struct DraftSaveResult {
  std::vector<SaveFile> written;  // in track order
  std::vector<SaveFile> failed;   // every file that could not be written; the others are
  std::vector<SaveFile> kept;     // files an unasked save left as they were (see edited_files.h)
  bool refused = false;           // a file no place to write (writePlace): nothing was written
  // The save folder is there, but is a file: nothing was written, and every file of the save
  // failed for kNotAFolderReason (where the system would only say that the path is not found).
  bool notAFolder = false;
  // No row was chosen: nothing was written and nothing failed.
  // For a refused save: why, and the first file of the save that was refused.
  WritePlace refusal = {};
  std::string refusedPath = {};
  bool nothingToSave() const {
    return written.empty() && failed.empty() && kept.empty() && !refused;
  }
};

// Into a folder, joined as outputFilePath joins it: "NAME.EXT", or with one file per text track
// "NAME.trackN.EXT" for each track that keeps a row. A folder deleted since it was chosen is made
// again first, as the start makes the default one (its parent must be there). Each file is
// replaced only as replaceVerdict allows for the save's origin. Where a file of the save is no
// place for the program to write (writePlace, for the origin's draft and record), nothing is
// written and it is refused; where the save folder is a file, nothing is written and notAFolder
// says so.
DraftSaveResult saveDraftToFolder(const std::string& folder, const std::string& draftName,
                                  std::span<const SubtitleRow> rows, int saveStyle,
                                  const ExportChoices& choices, const DraftCanvas& canvas,
                                  const SaveOrigin& origin = {});

// Whether each file saveDraftToFolder would write already holds exactly what it would write.
bool folderSaveIsWritten(const std::string& folder, const std::string& draftName,
                         std::span<const SubtitleRow> rows, int saveStyle,
                         const ExportChoices& choices, const DraftCanvas& canvas);

// To a chosen path "DIR\NAME.EXT": that one file, or with one file per text track
// "DIR\NAME.trackN.EXT" beside it for each track that keeps a row. A path ending in one of the
// six extensions is written in its format (styleOfFileName); any other in `saveStyle`'s. Where a
// file of the save is no place for the program to write (writePlace), nothing is written and it
// is refused.
DraftSaveResult saveDraftAs(const std::string& path, std::span<const SubtitleRow> rows,
                            int saveStyle, const ExportChoices& choices, const DraftCanvas& canvas,
                            const SaveOrigin& origin = {});

}  // namespace talvoren
