#pragma once

#include <string>

namespace talvoren::cli {

// Why `output` is no place for the extractor to write the subtitles of the draft in
// `draftFolder` (read from `draftFile`, or "" for the folder's own): a file of the editor's (a
// draft's file by its name, or anything in a draft's own Timelines folder, also where a link
// leads), or a draft file of the folder under another name (a hard or symbolic link to the root's
// or a timeline's). "" when it may be written.
std::string outputRefusal(const std::string& output, const std::string& draftFolder,
                          const std::string& draftFile);

}  // namespace talvoren::cli
