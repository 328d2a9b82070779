/*
 * Serves --list: takes the root from the first operand or else the first existing default
 * candidate, refuses a root that is itself a draft or lists no drafts, and writes one line per
 * draft of tab-separated fields, name and path, then the timelines' names for a project with other
 * live timelines. Each field passes through escapedField, so every draft stays one line. Problems
 * go through the Reporter and end with 1; a system with no default candidates gives the usage
 * error.
 */
#include "list_task.h"

#include "default_drafts_root.h"
#include "draft_paths.h"
#include "drafts/draft_folders.h"
#include "drafts/draft_timelines.h"
#include "drafts/editor_files.h"
#include "escaped_field.h"
#include "platform/console_output.h"
#include "platform/file_write.h"
#include "reporter.h"
#include "usage.h"

namespace talvoren::cli {
namespace {

std::string firstExisting(const std::vector<std::string>& folders) {
  for (const std::string& folder : folders) {
    // Empty candidates are skipped; the separators go only for the check, and the folder is
    // returned as given.
    if (!folder.empty() && folderExists(withoutTrailingSeparators(folder))) return folder;
  }
  return {};
}

std::string joined(const std::vector<std::string>& folders) {
  std::string text;
  for (const std::string& folder : folders) text += (text.empty() ? "" : " and ") + folder;
  return text;
}

}  // namespace

// A project of several live timelines names them after the path, the main one first.
std::string timelineFields(const std::string& draftFolder) {
  const ProjectTimelines project = projectTimelines(draftFolder);
  if (project.others.empty()) return {};
  // The main timeline takes the first field, empty when there is none, so the others keep their
  // places; a project of one timeline adds no field.
  std::string fields = '\t' + escapedField(project.main ? project.main->name : std::string());
  for (const DraftTimeline& timeline : project.others) fields += '\t' + escapedField(timeline.name);
  return fields;
}

std::string draftListText(const std::string& folderText) {
  std::string text;
  for (const DraftFolder& draft : listDraftFolders(folderText)) {
    text += escapedField(draft.name) + '\t' + escapedField(draft.path) +
            timelineFields(draft.path) + '\n';
  }
  return text;
}

int runList(const CommandLine& line) {
  Reporter reporter;
  std::string root;
  if (!line.operands.empty()) {
    root = line.operands.front();
    if (!folderExists(withoutTrailingSeparators(root))) {
      reporter.problem(root, notAFolderProblem(root));
      return 1;
    }
  } else {
    const std::vector<std::string> candidates = defaultDraftsRootCandidates();
    if (candidates.empty()) return usageError("--list needs a DRAFTS_ROOT on this system");
    root = firstExisting(candidates);
    if (root.empty()) {
      reporter.problem("--list", "the editor's draft folder does not exist (looked for " +
                                     joined(candidates) + ")");
      return 1;
    }
  }
  // As --all says: neither a draft nor a folder without drafts lists as nothing.
  if (holdsDraftDocument(withoutTrailingSeparators(root))) {
    reporter.problem(isADraftText(root) + "; list the folder that holds it");
    return 1;
  }
  const std::string text = draftListText(fullFolderText(root));
  if (text.empty()) {
    reporter.problem(noDraftsText(root));
    return 1;
  }
  return writeOutputOrSayWhy(text);
}

}  // namespace talvoren::cli
