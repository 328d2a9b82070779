#include "output_refusal.h"

#include "draft_paths.h"
#include "drafts/draft_reading.h"
#include "drafts/editor_files.h"
#include "platform/file_identity.h"

namespace talvoren::cli {

std::string outputRefusal(const std::string& output, const std::string& draftFolder,
                          const std::string& draftFile) {
  if (isEditorsOwnFile(output) || isEditorsOwnFile(pastLinks(output))) {
    return output + " is the editor's own file (" + kDraftFileName + ", " + kDraftInfoFileName +
           ", " + kDraftMetaInfoFileName + " and everything in a " + kTimelinesFolderName +
           " folder are); not written";
  }
  const std::string ownFiles[] = {draftFile, draftFolder + "/" + kDraftFileName,
                                  draftFolder + "/" + kDraftInfoFileName};
  for (const std::string& own : ownFiles) {
    if (!own.empty() && sameFile(output, own)) {
      return output + " is the draft's own file " + own + "; not written";
    }
  }
  return {};
}

}  // namespace talvoren::cli
