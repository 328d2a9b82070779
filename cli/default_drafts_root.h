#pragma once

#include <string>
#include <vector>

namespace talvoren::cli {

// Where the editor keeps its drafts on this system, in order of preference, for --list without a
// root: the first that exists is listed. Empty on a system where the editor does not run.
std::vector<std::string> defaultDraftsRootCandidates();

// The macOS candidates for a home folder: JianyingPro's, then CapCut's.
std::vector<std::string> macDraftsRoots(const std::string& home);

}  // namespace talvoren::cli
