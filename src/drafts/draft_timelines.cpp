#include "drafts/draft_timelines.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <unordered_set>
#include <utility>

#include "drafts/draft_reading.h"
#include "drafts/editor_files.h"
#include "drafts/encryption_guess.h"
#include "json/json_document.h"
#include "json/json_view.h"
#include "platform/case_folding.h"
#include "platform/file_times.h"
#include "platform/file_view.h"
#include "platform/file_write.h"
#include "platform/utf8.h"

namespace talvoren {
namespace {

#ifdef _WIN32
constexpr char kSeparator = '\\';
#else
constexpr char kSeparator = '/';
#endif

// A project file is a few hundred bytes; one that is not is no project file of the editor's.
constexpr uint64_t kLargestProjectFile = 1 << 20;

std::string relativeName(std::initializer_list<std::string_view> parts) {
  std::string name;
  for (const std::string_view part : parts) {
    if (!name.empty()) name += kRelativeSeparator;
    name += part;
  }
  return name;
}

std::string projectFileName() {
  return relativeName({kTimelinesFolderName, kProjectFileName});
}

// Why a text that is no project file's gives nothing, in the words of the draft file's messages.
void noteTextProblem(std::string_view text, ProjectTimelines& project) {
  const std::string name = projectFileName();
  if (isEmptyOrZeros(text)) {
    project.fault = ProjectFileFault::empty;
    project.problem = name + " is empty";
    return;
  }
  if (looksUtf16(text)) {
    project.fault = ProjectFileFault::notUtf8;
    project.problem = name + " is not UTF-8 text";
    return;
  }
  // Loaded a second time only to say where it breaks.
  JsonDocument document;
  ScriptError error;
  document.load(std::string(text), false, &error);
  const LoadedText loaded = document.loadedText();
  if (loaded == LoadedText::notJson || loaded == LoadedText::outOfMemory) {
    project.fault = ProjectFileFault::notJson;
    project.faultLine = error.line;
    project.faultColumn = error.column;
    project.problem = name + " is not JSON (line " + std::to_string(error.line) + ", column " +
                      std::to_string(error.column) + ": " + error.description + ")";
    return;
  }
  project.fault = ProjectFileFault::notAnObject;
  project.problem = name + " is not a project file (its top-level value is not an object)";
}

ProjectTimelines unreadProject(const FileViewResult& file) {
  ProjectTimelines project;
  const std::string cannotRead = "cannot read " + projectFileName();
  if (file.status == FileReadStatus::tooLarge) {
    project.fault = ProjectFileFault::tooLarge;
    project.problem = cannotRead + ": too large (" + std::to_string(file.size) +
                      " bytes; at most " + std::to_string(kLargestProjectFile) + " can be read)";
    return project;
  }
  project.fault = ProjectFileFault::unreadable;
  project.faultReason = file.reason;
  project.problem = cannotRead + (file.reason.empty() ? "" : ": " + file.reason);
  return project;
}

// An id that names one folder inside Timelines and nothing outside it.
bool isFolderId(std::string_view id) {
  return !id.empty() && id != "." && id != ".." && id.find_first_of("/\\:") == std::string::npos &&
         id.find('\0') == std::string::npos;
}

std::string textOf(const JsonView& view, JsonView::Node value) {
  std::string_view text;
  return view.stringView(value, text) ? std::string(text) : std::string();
}

bool markedDeleted(const JsonView& view, JsonView::Node timeline) {
  const JsonView::Node deleted = view.member(timeline, "is_marked_delete");
  return deleted && !view.isNull(deleted) && view.text(deleted) == "true";
}

// Windows refuses these in a file name, and drops dots and blanks at its end.
std::string fitForFileName(std::string_view name) {
  std::string fit;
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    const bool refused = byte < 0x20 || byte == 0x7F ||
                         std::string_view("<>:\"/\\|?*").find(c) != std::string_view::npos;
    fit += refused ? '_' : c;
  }
  const std::size_t start = fit.find_first_not_of(' ');
  const std::size_t end = fit.find_last_not_of(". ");
  return start == std::string::npos || end == std::string::npos || end < start
             ? std::string()
             : fit.substr(start, end - start + 1);
}

// What may follow a timeline's file name: a text track's part and the longest extension.
constexpr std::string_view kLongestNameEnd = ".track999.json";

std::size_t nameLength(std::string_view name, const FileNameRule& rule) {
  return rule.countsUtf16Units ? utf16Length(name) : name.size();
}

// The longest start of `name` that ends at a character's end and is at most `room` long, without
// the dots and blanks Windows would drop at its end.
std::string cutToFit(std::string_view name, std::size_t room, const FileNameRule& rule) {
  std::size_t end = 0, length = 0;
  for (std::size_t at = 0; at < name.size();) {
    std::size_t next = at + 1;
    while (next < name.size() && (static_cast<unsigned char>(name[next]) & 0xC0) == 0x80) ++next;
    length += nameLength(name.substr(at, next - at), rule);
    if (length > room) break;
    end = at = next;
  }
  if (end == name.size()) return std::string(name);
  const std::size_t kept = name.substr(0, end).find_last_not_of(". ");
  return std::string(name.substr(0, kept == std::string_view::npos ? 0 : kept + 1));
}

// "track2" would stand where a file of one text track stands ("NAME.track2.srt").
bool readsAsTrackFile(std::string_view name) {
  const std::string lower = asciiLowerCase(name);
  return lower.size() > 5 && lower.starts_with("track") &&
         lower.find_first_not_of("0123456789", 5) == std::string::npos;
}

}  // namespace

ProjectTimelines projectTimelinesOfText(std::string_view projectJson) {
  ProjectTimelines project;
  JsonScratch scratch;
  const std::optional<JsonView> parsed = scratch.parse(projectJson);
  if (!parsed || !parsed->isObject(parsed->root())) {
    noteTextProblem(projectJson, project);
    return project;
  }
  const JsonView& view = *parsed;
  std::string mainId = textOf(view, view.member(view.root(), "main_timeline_id"));
  if (mainId.empty()) mainId = textOf(view, view.member(view.root(), "id"));
  if (!isFolderId(mainId)) return project;
  const JsonView::Node timelines = view.member(view.root(), "timelines");
  bool mainDeleted = false;
  std::optional<DraftTimeline> listedMain;
  // The ids of `others`, looked up once per timeline: a list of many stays quick to read.
  std::unordered_set<std::string> listed;
  for (uint32_t i = 0; i < view.count(timelines); ++i) {
    const JsonView::Node timeline = view.element(timelines, i);
    DraftTimeline entry{textOf(view, view.member(timeline, "id")),
                        textOf(view, view.member(timeline, "name")), static_cast<int>(i) + 1};
    if (entry.id == mainId) {
      mainDeleted = mainDeleted || markedDeleted(view, timeline);
      if (!listedMain) listedMain = entry;
      continue;
    }
    if (!view.isObject(timeline) || !isFolderId(entry.id) || markedDeleted(view, timeline))
      continue;
    if (listed.insert(entry.id).second) project.others.push_back(std::move(entry));
  }
  if (!mainDeleted) project.main = listedMain ? *listedMain : DraftTimeline{mainId, {}, 0};
  return project;
}

std::string pathInDraft(const std::string& draftFolder, const std::string& relative) {
  std::string path = draftFolder + kSeparator + relative;
  std::ranges::replace(path.begin() + static_cast<std::ptrdiff_t>(draftFolder.size()), path.end(),
                       kRelativeSeparator, kSeparator);
  return path;
}

ProjectTimelines projectTimelines(const std::string& draftFolder) {
  // Opened as the draft files are: a FIFO or a device is refused at once, never waited on.
  const FileViewResult file =
      viewWholeFile(pathInDraft(draftFolder, projectFileName()), kLargestProjectFile);
  if (file.status == FileReadStatus::missing) return {};
  if (file.status != FileReadStatus::read) return unreadProject(file);
  ProjectTimelines project = projectTimelinesOfText(file.view.bytes());
  std::erase_if(project.others, [&](const DraftTimeline& timeline) {
    return !folderExists(
        pathInDraft(draftFolder, relativeName({kTimelinesFolderName, timeline.id})));
  });
  return project;
}

std::string projectFileWarning(const std::string& draftFolder, const ProjectTimelines& project) {
  if (project.problem.empty()) return {};
  for (const std::string& rootFile : inChosenOrder(draftFolder, draftFileCandidatesOf({}))) {
    if (fileIdentity(pathInDraft(draftFolder, rootFile)) != FileIdentity{})
      return project.problem + "; read " + rootFile + ", which may be older";
  }
  return project.problem;
}

std::vector<std::string> draftFileCandidates(const std::string& draftFolder,
                                             const std::string& timelineId) {
  // Another timeline's files are known without the project file.
  return inChosenOrder(
      draftFolder,
      draftFileCandidatesOf(timelineId.empty() ? projectTimelines(draftFolder) : ProjectTimelines{},
                            timelineId));
}

namespace {

// Whether `content` and `info` are the two draft files of one folder.
bool oneFoldersPair(std::string_view content, std::string_view info) {
  if (!content.ends_with(kDraftFileName) || !info.ends_with(kDraftInfoFileName)) return false;
  content.remove_suffix(std::string_view(kDraftFileName).size());
  info.remove_suffix(std::string_view(kDraftInfoFileName).size());
  return content == info;
}

}  // namespace

std::vector<std::string> inChosenOrder(const std::string& draftFolder,
                                       std::vector<std::string> candidates) {
  for (std::size_t i = 0; i + 1 < candidates.size(); ++i) {
    if (!oneFoldersPair(candidates[i], candidates[i + 1])) continue;
    const auto lastWrite = [&](std::size_t k) {
      return lastWriteSeconds(pathInDraft(draftFolder, candidates[k]));
    };
    // Most folders hold draft_content.json alone: the other is then not asked for.
    if (const std::optional<int64_t> content = lastWrite(i)) {
      const std::optional<int64_t> info = lastWrite(i + 1);
      if (info && *info > *content) std::swap(candidates[i], candidates[i + 1]);
    }
    ++i;
  }
  return candidates;
}

std::vector<std::string> draftFileCandidatesOf(const ProjectTimelines& project,
                                               const std::string& timelineId) {
  std::vector<std::string> candidates;
  const auto addTimeline = [&](const std::string& id) {
    for (const char* file : {kDraftFileName, kDraftInfoFileName})
      candidates.push_back(relativeName({kTimelinesFolderName, id, file}));
  };
  if (!timelineId.empty()) {
    if (isFolderId(timelineId)) addTimeline(timelineId);
    return candidates;
  }
  if (project.main) addTimeline(project.main->id);
  candidates.insert(candidates.end(), {kDraftFileName, kDraftInfoFileName});
  return candidates;
}

std::string timelineRowName(std::string_view draftName, std::string_view timelineName) {
  return std::string(draftName) + " · " + std::string(timelineName);
}

FileNameRule systemFileNameRule() {
#if defined(_WIN32)
  return {true, true, 255};
#elif defined(__APPLE__)
  return {true, false, 255};
#else
  return {false, false, 255};
#endif
}

std::vector<TimelineFileName> timelineFileNames(std::string_view draftName,
                                                const std::vector<DraftTimeline>& others,
                                                const FileNameRule& rule) {
  const auto key = [&](std::string_view name) {
    return rule.caseBlind ? caseFolded(name) : std::string(name);
  };
  // The main timeline's files are "NAME" and "NAME.trackN".
  std::unordered_set<std::string> taken{key(draftName)};
  const std::size_t room = rule.longestName - kLongestNameEnd.size();
  std::vector<TimelineFileName> names;
  for (const DraftTimeline& timeline : others) {
    std::string fitted = fitForFileName(timeline.name);
    if (fitted.empty()) fitted = std::to_string(timeline.place);
    const std::string whole = std::string(draftName) + "." + fitted;
    std::string name;
    // The name itself, then with its place, then with the numbers after it, until one is free.
    for (int tried = 0;; ++tried) {
      if (tried == 0 && readsAsTrackFile(fitted)) continue;
      const std::string number =
          tried == 0 ? "" : " (" + std::to_string(timeline.place + tried - 1) + ")";
      name = cutToFit(whole, room - nameLength(number, rule), rule) + number;
      if (!taken.contains(key(name))) break;
    }
    taken.insert(key(name));
    names.push_back({timeline.id, std::move(name)});
  }
  return names;
}

}  // namespace talvoren
