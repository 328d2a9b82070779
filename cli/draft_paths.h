#pragma once

#include <cstddef>
#include <string>

#include "command_line.h"

namespace talvoren::cli {

// The folder's own name: its last component once trailing separators are gone; "." and ".." are
// resolved against the current folder first. "" for a folder without a name (a root).
std::string folderName(const std::string& folder);

// The folder text without the separators it may end with (a root keeps its own).
std::string withoutTrailingSeparators(const std::string& folder);

// The folder as a full path ending in one separator, ready for listing its contents.
std::string fullFolderText(const std::string& folder);

// Where a draft named `draftName` is written: `outputFolder` ("" for the current folder), then
// the name and the format's extension; the file of one text track (`track` not 0) has
// ".trackN" before the extension.
std::string outputPath(const std::string& outputFolder, const std::string& draftName,
                       OutputFormat format, int track = 0);

// Whether `path` names a file (or anything but a folder) that exists.
bool namesAFile(const std::string& path);

// Why `path` is no folder: "is a file, not a folder", "a link to nothing" or "no such folder";
// "is not a regular file (a socket)" and the like for what is neither file nor folder.
std::string notAFolderProblem(const std::string& path);

// For what `path` names that is neither a folder nor a regular file: "not a regular file (a
// socket)", "(a FIFO)", "(a device)"; "" for anything else.
std::string specialFileProblem(const std::string& path);

// What the tasks that take a folder of drafts (--all, --list) say of one that is no such folder,
// its name escaped: "ROOT is a draft", "no drafts in ROOT".
std::string isADraftText(const std::string& root);
std::string noDraftsText(const std::string& root);

// Whether the two paths name the same folder (false where either is none).
bool sameFolder(const std::string& a, const std::string& b);

// The folder a file named by `file` is in: "." for a name without a folder.
std::string folderOfFile(const std::string& file);

// How many sub-folders of `folder` hold a draft file, or a project file of timelines.
std::size_t draftsInside(const std::string& folder);

// Makes the folder with the folders it needs: "" when it stands afterwards, else what is wrong,
// e.g. "is a file, not a folder".
std::string madeFolderProblem(const std::string& folder);

}  // namespace talvoren::cli
