#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "drafts/draft_canvas.h"
#include "drafts/subtitle_row.h"
#include "platform/file_write.h"

namespace talvoren {

// ".txt" for the plain-text style (0), ".vtt", ".ass", ".lrc" and ".json" for the styles 2 to 5,
// ".srt" for every other style.
std::string_view outputExtension(int saveStyle);

// The file Save writes: the draft's name and the style's extension ...
std::string outputFileName(std::string_view draftName, int saveStyle);
// ... in the save folder, joined as they are: the folder's text supplies the backslash, and one
// without it is joined all the same ("D:\subs" and "Demo.srt" give "D:\subsDemo.srt").
std::string outputFilePath(std::string_view saveFolder, std::string_view draftName, int saveStyle);

// The style whose extension a file name ends in (outputExtension's six, in any letter case);
// nullopt for any other ending.
std::optional<int> styleOfFileName(std::string_view path);

// What the Save As dialog offers for a style: its default extension (without the dot), the
// filter of all six formats, each "description|pattern", joined by "|", the style's first and
// the others in style order, and the initial file name.
struct SaveAsOffer {
  std::string defaultExtension;
  std::string filter;
  std::string fileName;
};
SaveAsOffer saveAsOffer(std::string_view draftName, int saveStyle);

// Writes the rows in the style's format as an output file (see exportFileBytes), replacing
// the file in one step: on failure nothing is written and any earlier file is intact.
FileWriteResult writeExportFile(const std::string& path, std::span<const SubtitleRow> rows,
                                int saveStyle, const DraftCanvas& canvas = {});

}  // namespace talvoren
