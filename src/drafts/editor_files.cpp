#include "drafts/editor_files.h"

#include <algorithm>

#include "drafts/draft_reading.h"
#include "drafts/draft_timelines.h"
#include "platform/file_view.h"
#include "platform/utf8.h"

namespace talvoren {
namespace {

constexpr std::string_view kDraftFileNames[] = {kDraftFileName, kDraftInfoFileName,
                                                kDraftMetaInfoFileName};

bool exists(const std::string& path) {
  return fileIdentity(path) != FileIdentity{};
}

// Whether a folder named Timelines is a draft's own: it holds the project file, or the folder it
// is in holds a draft's file. Both are given as the path writes them, the parent with its
// separator ("" for the current folder); '/' separates on every system.
bool isDraftsTimelinesFolder(const std::string& timelines, const std::string& parent) {
  if (exists(timelines + '/' + kProjectFileName)) return true;
  for (const std::string_view name : kDraftFileNames) {
    if (exists(parent + std::string(name))) return true;
  }
  return false;
}

// The folder a path names by its text ending in a separator: without it, but a root keeps its
// own ("/", "C:\\"); "." for none.
std::string folderOfText(std::string_view withSeparator) {
  if (withSeparator.empty()) return ".";
  const bool root = withSeparator.size() == 1 || withSeparator[withSeparator.size() - 2] == ':';
  return std::string(root ? withSeparator : withSeparator.substr(0, withSeparator.size() - 1));
}

}  // namespace

bool isNamedAsDraftFile(std::string_view path) {
  const std::size_t last = path.find_last_of("/\\");
  const std::string_view name = last == std::string_view::npos ? path : path.substr(last + 1);
  for (const std::string_view draftFile : kDraftFileNames) {
    if (equalIgnoringAsciiCase(name, draftFile)) return true;
  }
  return false;
}

std::optional<std::string> draftOfTimelinesFolder(std::string_view path) {
  const std::size_t last = path.find_last_of("/\\");
  if (last == std::string_view::npos) return std::nullopt;
  // Each folder of the path, by where its name starts and ends.
  for (std::size_t start = 0; start < last;) {
    const std::size_t end = std::min(path.find_first_of("/\\", start), last);
    if (equalIgnoringAsciiCase(path.substr(start, end - start), kTimelinesFolderName) &&
        isDraftsTimelinesFolder(std::string(path.substr(0, end)),
                                std::string(path.substr(0, start)))) {
      return folderOfText(path.substr(0, start));
    }
    start = end + 1;
  }
  return std::nullopt;
}

bool isDraftFolder(const std::string& folder) {
  return holdsDraftDocument(folder) || exists(pathInDraft(folder, kDraftMetaInfoFileName));
}

bool holdsDraftDocument(const std::string& folder) {
  return exists(pathInDraft(folder, kDraftFileName)) ||
         exists(pathInDraft(folder, kDraftInfoFileName)) ||
         exists(pathInDraft(
             folder, std::string(kTimelinesFolderName) + kRelativeSeparator + kProjectFileName));
}

std::vector<std::string> draftDocumentFiles(const std::string& draftFolder) {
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

bool isEditorsOwnFile(std::string_view path) {
  return isNamedAsDraftFile(path) || draftOfTimelinesFolder(path).has_value();
}

}  // namespace talvoren
