#pragma once

#include <string_view>

namespace talvoren {

// The third file the editor keeps beside a draft's document, and the folder where current editors
// keep a project's live timelines.
inline constexpr char kDraftMetaInfoFileName[] = "draft_meta_info.json";
inline constexpr char kTimelinesFolderName[] = "Timelines";

// Whether a path names a place that is the editor's, never one of ours to write: a file named as
// a draft's files are (draft_content.json, draft_info.json, draft_meta_info.json) or anything
// inside a Timelines folder. Names compare without regard to ASCII letter case, as on Windows and
// macOS; both separators count, so a Windows path is judged alike on every system.
bool isEditorsOwnFile(std::string_view path);

}  // namespace talvoren
