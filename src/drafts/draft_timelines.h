#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace talvoren {

// Current editors keep a project's live documents in a timeline folder: Timelines/<id>/ holds
// each timeline's draft file, and Timelines/project.json names them and the main one. A draft file
// at the draft folder's root is then only a copy the editor makes again when the project opens.
inline constexpr char kProjectFileName[] = "project.json";

// The separator of the file names relative to a draft folder that messages show: one on every
// system, as the editor's own documents name these places.
inline constexpr char kRelativeSeparator = '/';

struct DraftTimeline {
  std::string id;    // also the name of its folder under Timelines
  std::string name;  // as the editor shows it
  int place = 0;     // 1-based, in project.json's list (deleted timelines counted)
};

// What project.json says of the timelines. Only timelines whose id can name a folder of their own
// under Timelines count: nothing else in the folder is ever read.
// What is wrong with a project.json that gives no timelines.
enum class ProjectFileFault { none, empty, notUtf8, notJson, notAnObject, tooLarge, unreadable };

struct ProjectTimelines {
  // The timeline whose document is the draft: "main_timeline_id", else "id"; nothing when the
  // file is missing, broken, not an object, names none, or marks it deleted.
  std::optional<DraftTimeline> main;
  // Every other timeline not marked deleted, in the file's order.
  std::vector<DraftTimeline> others;
  // Why a project.json that is there gives no timelines, naming it as the draft's messages name
  // their files: "Timelines/project.json is not JSON (line 1, column 80: ...)", "cannot read
  // Timelines/project.json: not a regular file (a FIFO)". Empty when it was read or is missing.
  std::string problem = {};
  // The same for front ends that say it in words of their own: the fault, where the text breaks
  // (1-based, for notJson), and the system's words for an unreadable file.
  ProjectFileFault fault = ProjectFileFault::none;
  int faultLine = 0;
  int faultColumn = 0;
  std::string faultReason = {};
};

// project.json's text read.
ProjectTimelines projectTimelinesOfText(std::string_view projectJson);
// The draft folder's Timelines/project.json read; only those of `others` whose folder exists.
ProjectTimelines projectTimelines(const std::string& draftFolder);

// What a front end tells the user when `project` (read from `draftFolder`) has a problem and the
// root's draft file is read in its stead: the problem and "; read draft_content.json, which may
// be older". Only the problem where the root has no draft file either; empty without a problem.
std::string projectFileWarning(const std::string& draftFolder, const ProjectTimelines& project);

// The draft files that may hold a timeline's document, relative to the draft folder, in the order
// they are looked for: the first that exists is the draft. For the main document (`timelineId`
// empty): the main timeline's draft_content.json and draft_info.json where project.json names
// one, then the root's two as in projects of one document. For another timeline: its own two.
// Where one folder holds both, the newer is looked for first (see inChosenOrder).
std::vector<std::string> draftFileCandidates(const std::string& draftFolder,
                                             const std::string& timelineId = {});
// The same for a project already read, each folder's two in their fixed order, draft_content.json
// first: every file that may be the draft, whichever is chosen.
std::vector<std::string> draftFileCandidatesOf(const ProjectTimelines& project,
                                               const std::string& timelineId = {});
// The candidates in the order the draft is chosen from them: of a folder that holds both
// draft_content.json and draft_info.json (a draft made on one system and saved by the editor on
// another), the one written last comes first; equal times keep draft_content.json first.
std::vector<std::string> inChosenOrder(const std::string& draftFolder,
                                       std::vector<std::string> candidates);

// A path relative to the draft folder joined to it with the system's separator.
std::string pathInDraft(const std::string& draftFolder, const std::string& relative);

// How the system that keeps the files tells their names apart, and how long one may be.
struct FileNameRule {
  bool caseBlind = false;         // names that fold alike (simpleCaseFold) name one file
  bool countsUtf16Units = false;  // a name's length in UTF-16 units, else in UTF-8 bytes
  std::size_t longestName = 255;  // of one name, its extension included
};
// Windows: case-blind, 255 UTF-16 units; macOS: case-blind, 255 bytes; Linux: exact, 255 bytes.
FileNameRule systemFileNameRule();

// The rows of the draft list and the extractor's extra files: the name the row shows for another
// timeline, "NAME · TIMELINE", and the name its files take, "NAME.TIMELINE" (the timeline's name
// made fit for a file name; an empty one is its place). Every timeline gets a name of its own: one
// the main timeline's files or an earlier timeline's take under the rule, or that reads as a track
// file's, gets its place, " (3)" (or the next free number). A name too long for the rule, with
// the longest extension after it, is cut at a character's end.
std::string timelineRowName(std::string_view draftName, std::string_view timelineName);
struct TimelineFileName {
  std::string id;
  std::string fileName;  // "NAME.TIMELINE", without an extension
};
std::vector<TimelineFileName> timelineFileNames(std::string_view draftName,
                                                const std::vector<DraftTimeline>& others,
                                                const FileNameRule& rule = systemFileNameRule());

}  // namespace talvoren
