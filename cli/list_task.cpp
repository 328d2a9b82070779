#include "list_task.h"

#include "default_drafts_root.h"
#include "draft_paths.h"
#include "drafts/draft_folders.h"
#include "drafts/draft_timelines.h"
#include "platform/console_output.h"
#include "platform/file_write.h"
#include "reporter.h"
#include "usage.h"

namespace talvoren::cli {
namespace {

std::string firstExisting(const std::vector<std::string>& folders) {
  for (const std::string& folder : folders) {
    if (!folder.empty() && folderExists(withoutTrailingSeparators(folder))) return folder;
  }
  return {};
}

std::string joined(const std::vector<std::string>& folders) {
  std::string text;
  for (const std::string& folder : folders) text += (text.empty() ? "" : " and ") + folder;
  return text;
}

#ifdef _WIN32
constexpr bool kBackslashIsEscaped = false;
#else
constexpr bool kBackslashIsEscaped = true;
#endif

// A name or path as one field of a line: a tab, a line break or another control character as C
// writes it in a string ("\t", "\n", "\033"), so that every line stays "name TAB path". Where a
// backslash separates folders (Windows, whose names hold no control characters) it stays as it is;
// elsewhere it is written "\\", so that no name reads as an escape.
std::string listField(const std::string& text) {
  std::string field;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\t') {
      field += "\\t";
    } else if (c == '\n') {
      field += "\\n";
    } else if (c == '\r') {
      field += "\\r";
    } else if (c == '\\' && kBackslashIsEscaped) {
      field += "\\\\";
    } else if (byte < 0x20 || byte == 0x7F) {
      const char octal[] = {'\\', static_cast<char>('0' + (byte >> 6)),
                            static_cast<char>('0' + ((byte >> 3) & 7)),
                            static_cast<char>('0' + (byte & 7))};
      field.append(octal, sizeof octal);
    } else {
      field += c;
    }
  }
  return field;
}

}  // namespace

// A project of several live timelines names them after the path, the main one first.
std::string timelineFields(const std::string& draftFolder) {
  const ProjectTimelines project = projectTimelines(draftFolder);
  if (project.others.empty()) return {};
  std::string fields = '\t' + listField(project.main ? project.main->name : std::string());
  for (const DraftTimeline& timeline : project.others) fields += '\t' + listField(timeline.name);
  return fields;
}

std::string draftListText(const std::string& folderText) {
  std::string text;
  for (const DraftFolder& draft : listDraftFolders(folderText)) {
    text +=
        listField(draft.name) + '\t' + listField(draft.path) + timelineFields(draft.path) + '\n';
  }
  return text;
}

int runList(const CommandLine& line) {
  Reporter reporter;
  std::string root;
  if (!line.operands.empty()) {
    root = line.operands.front();
    if (!folderExists(withoutTrailingSeparators(root))) {
      reporter.problem(root, "no such folder");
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
  return writeOutputOrSayWhy(draftListText(fullFolderText(root)));
}

}  // namespace talvoren::cli
