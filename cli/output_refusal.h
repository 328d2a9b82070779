#pragma once

#include <string>

namespace talvoren::cli {

// Why `output` is no place for the extractor to write the subtitles of the draft in
// `draftFolder` (read from `draftFile`, or "" for the folder's own), in the extractor's words:
// writePlace's refusal for a writer that keeps no record. "" when it may be written.
std::string outputRefusal(const std::string& output, const std::string& draftFolder,
                          const std::string& draftFile);

}  // namespace talvoren::cli
