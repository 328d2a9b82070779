#include "output_refusal.h"

#include <vector>

#include "draft_paths.h"
#include "drafts/draft_reading.h"
#include "drafts/draft_timelines.h"
#include "drafts/editor_files.h"
#include "platform/file_identity.h"

namespace talvoren::cli {
namespace {

// Why a path is the editor's own by its name or its folder; "" when it is neither.
std::string editorsOwnCause(const std::string& path) {
  if (isNamedAsDraftFile(path)) {
    return std::string(" is the editor's own file (") + kDraftFileName + ", " + kDraftInfoFileName +
           " and " + kDraftMetaInfoFileName + " are); not written";
  }
  if (const std::optional<std::string> draft = draftOfTimelinesFolder(path)) {
    return std::string(" is inside the ") + kTimelinesFolderName + " folder of the draft " +
           *draft + ", which is the editor's; not written";
  }
  return {};
}

// Every file of the folder that may be a draft's: the root's, and each live timeline's.
std::vector<std::string> draftFilesOf(const std::string& draftFolder) {
  const ProjectTimelines project = projectTimelines(draftFolder);
  std::vector<std::string> relative = draftFileCandidatesOf(project);
  for (const DraftTimeline& timeline : project.others) {
    const std::vector<std::string> its = draftFileCandidatesOf({}, timeline.id);
    relative.insert(relative.end(), its.begin(), its.end());
  }
  std::vector<std::string> files;
  for (const std::string& file : relative) files.push_back(pathInDraft(draftFolder, file));
  return files;
}

}  // namespace

std::string outputRefusal(const std::string& output, const std::string& draftFolder,
                          const std::string& draftFile) {
  for (const std::string& path : {output, pastLinks(output)}) {
    if (const std::string cause = editorsOwnCause(path); !cause.empty()) {
      return output + cause;
    }
  }
  std::vector<std::string> ownFiles = draftFilesOf(draftFolder);
  ownFiles.insert(ownFiles.begin(), draftFile);
  for (const std::string& own : ownFiles) {
    if (!own.empty() && sameFile(output, own)) {
      return output + " is the draft's own file " + own + "; not written";
    }
  }
  return {};
}

}  // namespace talvoren::cli
