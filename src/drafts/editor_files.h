#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace talvoren {

// The third file the editor keeps beside a draft's document, and the folder where current editors
// keep a project's live timelines.
inline constexpr char kDraftMetaInfoFileName[] = "draft_meta_info.json";
inline constexpr char kTimelinesFolderName[] = "Timelines";

// Whether a path names a place that is the editor's, never one of ours to write: a file named as
// a draft's files are, or anything inside a draft's own Timelines folder.
bool isEditorsOwnFile(std::string_view path);

// Whether the path's last name is one of a draft's files (draft_content.json, draft_info.json,
// draft_meta_info.json). Names compare without regard to ASCII letter case, as on Windows and
// macOS; both separators count, so a Windows path is judged alike on every system.
bool isNamedAsDraftFile(std::string_view path);

// The draft folder whose Timelines folder holds the path, as the path writes it ("." for a path
// that starts with Timelines); nothing where none does. A folder named Timelines (in any letter
// case) is a draft's own where it holds project.json or its parent folder holds one of a draft's
// files: elsewhere the name is anyone's.
std::optional<std::string> draftOfTimelinesFolder(std::string_view path);

// Whether a folder is a draft's: it holds a draft's document (holdsDraftDocument) or the file the
// editor keeps beside one (draft_meta_info.json). Everything in it is the editor's but what we
// made there ourselves.
bool isDraftFolder(const std::string& folder);

// Whether a folder holds a document a draft can be read from: draft_content.json,
// draft_info.json, or a project of timelines (Timelines/project.json).
bool holdsDraftDocument(const std::string& folder);

// Every file of the draft in `draftFolder` that holds or may hold one of its documents, under the
// names the folder gives them: the root's two, and those of the main and every other live
// timeline.
std::vector<std::string> draftDocumentFiles(const std::string& draftFolder);

}  // namespace talvoren
