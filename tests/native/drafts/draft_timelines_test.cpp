/*
 * Tests how a draft's timelines are found and read. The tests parse Timelines/project.json into a
 * main timeline and the live others, build the warning shown when that file gives nothing, and
 * turn each other timeline's name into an export file name under Windows and Linux rules. They
 * also check which draft file the reader and the draft list pick. The parsing and naming tests run
 * on strings alone. The TimelineProjects suite builds a draft folder P in a temporary folder, once
 * from drafts made here and once from the corpus when present, and compares each reading's rows
 * with those the source draft gives when read by itself.
 */
#include "drafts/draft_timelines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "corpus.h"
#include "draft_test_support.h"
#include "drafts/draft_reading.h"
#include "drafts/listed_draft.h"
#include "file_times_set.h"
#include "json/json_document.h"
#include "temp_folder.h"
#include "timeline_project.h"

namespace talvoren {
namespace {

namespace fs = std::filesystem;
using test::DraftsFrom;
using test::kTimelineDraftA;
using test::kTimelineDraftB;
using test::kTimelineDraftC;
using test::projectJsonText;
using test::TempFolder;
using test::writeProjectJson;
using test::writeText;

// What an encrypting editor writes: one long base64-like line.
const std::string kEncrypted(3000, 'A');

// Timeline ids kept in their given order, so expectations check that order as well as the members.
std::vector<std::string> ids(const std::vector<DraftTimeline>& timelines) {
  std::vector<std::string> out;
  for (const DraftTimeline& timeline : timelines) out.push_back(timeline.id);
  return out;
}

TEST(ProjectTimelines, MainAndLiveOthersAsTheFileNamesThem) {
  // The cases expect the main from main_timeline_id, else from id, even when the list lacks it. A
  // deleted main is dropped while its live siblings stay, and a repeated id is listed once. Ids
  // holding ".." or a slash are dropped, the main included. A leading byte-order mark is passed
  // over.
  const struct {
    const char* what;
    std::string text;
    const char* main;  // "" for none
    std::vector<std::string> others;
  } cases[] = {
      {"the editor's own", projectJsonText("T1", {{"T1", "时间线01"}}), "T1", {}},
      {"others in the file's order, deleted left out",
       projectJsonText("T2", {{"T3", "c"}, {"T1", "a", true}, {"T2", "b"}, {"T4", "d"}}),
       "T2",
       {"T3", "T4"}},
      {"id when main_timeline_id is missing",
       R"({"id": "T1", "timelines": [{"id": "T1", "name": "a"}, {"id": "T2", "name": "b"}]})",
       "T1",
       {"T2"}},
      {"main_timeline_id before id",
       R"({"id": "T1", "main_timeline_id": "T2", "timelines": []})",
       "T2",
       {}},
      {"a main the list does not hold", R"({"main_timeline_id": "T9"})", "T9", {}},
      {"a main marked deleted",
       projectJsonText("T1", {{"T1", "a", true}, {"T2", "b"}}),
       "",
       {"T2"}},
      {"broken", R"({"id": "T1", "timelines": [)", "", {}},
      {"not an object", R"(["T1"])", "", {}},
      {"no main", R"({"timelines": [{"id": "T1", "name": "a"}]})", "", {}},
      {"ids that leave the folder", projectJsonText("..", {{"../x", "a"}, {"a/b", "b"}}), "", {}},
      {"a timeline listed twice", projectJsonText("T1", {{"T2", "a"}, {"T2", "b"}}), "T1", {"T2"}},
      {"a byte-order mark", "\xEF\xBB\xBF" + projectJsonText("T1", {{"T1", "a"}}), "T1", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const ProjectTimelines project = projectTimelinesOfText(c.text);
    EXPECT_EQ(project.main ? project.main->id : "", c.main);
    EXPECT_EQ(ids(project.others), c.others);
  }
}

// What the front ends tell the user of a project file that gives nothing.
TEST(ProjectTimelines, ABrokenFileSaysWhy) {
  // A valid file, even one whose only timeline is deleted, reports no problem. The rest give the
  // wording for an empty, all-NUL, unparsable, non-object or UTF-16 file.
  const struct {
    std::string text;
    const char* problem;  // after "Timelines/project.json "
  } cases[] = {
      {projectJsonText("T1", {{"T1", "a"}}), ""},
      {projectJsonText("T1", {{"T1", "a", true}}), ""},
      {"", "is empty"},
      {std::string(100, '\0'), "is empty"},
      {"{\n\"id\" \"T1\"}", "is not JSON (line 2, column 6: expected ':' after the member name)"},
      {"null", "is not a project file (its top-level value is not an object)"},
      {"\"null\"", "is not a project file (its top-level value is not an object)"},
      {"[]", "is not a project file (its top-level value is not an object)"},
      {std::string("{\"id\": \"T1\"}\0", 13),
       "is not JSON (line 1, column 13: a NUL byte cannot stand in a JSON text)"},
      {std::string("\xFF\xFE{\0}\0", 6), "is not UTF-8 text"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string problem = projectTimelinesOfText(c.text).problem;
    // An empty expected problem means no message at all, not the bare file prefix.
    EXPECT_EQ(problem, *c.problem ? std::string("Timelines/project.json ") + c.problem : "");
  }
}

TEST(ProjectTimelines, TheWarningNamesTheRootFileReadInstead) {
  const TempFolder folder;
  const std::string draft = TempFolder::utf8(folder.path());
  // A result carrying only a problem stands for a project file that gave nothing; nothing needs to
  // exist on disk but the root draft files.
  const ProjectTimelines broken{{}, {}, "Timelines/project.json is empty"};
  EXPECT_EQ(projectFileWarning(draft, broken), "Timelines/project.json is empty");
  // With one root draft file present, the warning also names it as the file read in place of the
  // timeline's.
  writeText(folder.path() / "draft_info.json", "{}");
  EXPECT_EQ(projectFileWarning(draft, broken),
            "Timelines/project.json is empty; read draft_info.json, which may be older");
  // Once draft_content.json exists too, it is named instead, so at the root it outranks
  // draft_info.json.
  writeText(folder.path() / "draft_content.json", "{}");
  EXPECT_EQ(projectFileWarning(draft, broken),
            "Timelines/project.json is empty; read draft_content.json, which may be older");
  // A default result has no problem and so gives no warning, whatever root files exist.
  EXPECT_EQ(projectFileWarning(draft, {}), "");
}

TEST(ProjectTimelines, NamesAndPlacesOfTheOthers) {
  // T0 is deleted but still second in the list, so T2, third, keeps place 3 rather than moving up
  // to 2.
  const ProjectTimelines project = projectTimelinesOfText(
      projectJsonText("T1", {{"T1", "时间线01"}, {"T0", "gone", true}, {"T2", "时间线02"}}));
  ASSERT_TRUE(project.main);
  EXPECT_EQ(project.main->name, "时间线01");
  ASSERT_EQ(project.others.size(), 1u);
  EXPECT_EQ(project.others[0].name, "时间线02");
  EXPECT_EQ(project.others[0].place, 3) << "deleted timelines keep their places";
}

// Windows sets both flags and Linux neither. The tests below show Windows comparing names
// case-folded and counting UTF-16 units, Linux comparing exactly and counting bytes, both within
// 255.
constexpr FileNameRule kWindows{true, true, 255}, kLinux{false, false, 255};

// Timelines of these names, the first at place 2 (place 1 is the main timeline's).
std::vector<DraftTimeline> placed(const std::vector<std::string>& names) {
  std::vector<DraftTimeline> others;
  for (const std::string& name : names) {
    // Places start at 2, and ids follow them: names {"x", "y"} become T2 at place 2 and T3 at
    // place 3.
    const int place = static_cast<int>(others.size()) + 2;
    others.push_back({"T" + std::to_string(place), name, place});
  }
  return others;
}

// Only the file names, in the order of the timelines given.
std::vector<std::string> fileNames(const std::string& draft,
                                   const std::vector<DraftTimeline>& others,
                                   const FileNameRule& rule) {
  std::vector<std::string> files;
  for (const TimelineFileName& name : timelineFileNames(draft, others, rule))
    files.push_back(name.fileName);
  return files;
}

TEST(TimelineFileNames, TheTimelinesNameMadeFitForAFileName) {
  // Each file is the draft name, a dot and the timeline's name. Characters a file name cannot hold
  // become '_', and leading blanks and trailing dots and blanks go. A name left empty, such as ""
  // or "...", falls back to its place. Names that clash after case folding take " (place)", e.g.
  // "same" at place 3 gives "A.same (3)". The last case expects "track2" and "Track10" to take
  // their places as suffix while "tracks" and "track" do not.
  const struct {
    std::vector<std::string> names;
    std::vector<std::string> files;
  } cases[] = {
      {{"时间线02"}, {"A.时间线02"}},
      {{"a/b:c*d?\"e<f>g|h\\i"}, {"A.a_b_c_d__e_f_g_h_i"}},
      {{" end. . "}, {"A.end"}},
      {{"tab\there"}, {"A.tab_here"}},
      {{"Same", "same", "SAME"}, {"A.Same", "A.same (3)", "A.SAME (4)"}},
      {{"", "..."}, {"A.2", "A.3"}},
      {{"track2", "Track10", "tracks", "track"},
       {"A.track2 (2)", "A.Track10 (3)", "A.tracks", "A.track"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(fileNames("A", placed(c.names), kWindows), c.files);
  }
  // The list's row name joins draft and timeline names with " · " and keeps characters the file
  // name would replace, as the list test's "P · 时/间" shows.
  EXPECT_EQ(timelineRowName("A", "时间线02"), "A · 时间线02");
}

// Every live timeline gets a file of its own, names compared as the system compares them.
TEST(TimelineFileNames, NoTwoTimelinesShareAFile) {
  // Clashes are checked against the names already given. In {"3", ""}, the empty name falls back
  // to its place 3, so the second "3" takes " (3)". In {"x", "x (4)", "x"}, the third "x" at place
  // 4 would become "x (4)", which is taken, so it takes " (5)".
  const struct {
    std::vector<std::string> names;
    std::vector<std::string> windows, linux;  // "" where Linux gives the names as they are
  } cases[] = {
      {{"3", ""}, {"A.3", "A.3 (3)"}, {}},
      {{"x", "x (4)", "x"}, {"A.x", "A.x (4)", "A.x (5)"}, {}},
      {{"Same", "same", "SAME"},
       {"A.Same", "A.same (3)", "A.SAME (4)"},
       {"A.Same", "A.same", "A.SAME"}},
      {{"Ärger", "ärger"}, {"A.Ärger", "A.ärger (3)"}, {"A.Ärger", "A.ärger"}},
      {{"Δ", "δ", "ς", "Σ"}, {"A.Δ", "A.δ (3)", "A.ς", "A.Σ (5)"}, {"A.Δ", "A.δ", "A.ς", "A.Σ"}},
      {{"Ёлка", "ёлка", "Ѐ", "ѐ"},
       {"A.Ёлка", "A.ёлка (3)", "A.Ѐ", "A.ѐ (5)"},
       {"A.Ёлка", "A.ёлка", "A.Ѐ", "A.ѐ"}},
      {{"Ǆ", "ǅ", "ǆ", "Ÿ", "ÿ", "Ő", "ő"},
       {"A.Ǆ", "A.ǅ (3)", "A.ǆ (4)", "A.Ÿ", "A.ÿ (6)", "A.Ő", "A.ő (8)"},
       {"A.Ǆ", "A.ǅ", "A.ǆ", "A.Ÿ", "A.ÿ", "A.Ő", "A.ő"}},
      // Folding is one character for one: these name other files on Windows too.
      {{"ß", "ss", "İ", "i"}, {"A.ß", "A.ss", "A.İ", "A.i"}, {}},
  };
  // On Windows, Σ at place 5 folds onto the final sigma ς at 4, and ǅ and ǆ fold onto Ǆ, while ς
  // stays apart from Δ and δ. Linux keeps every name as given.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.names.front());
    const std::vector<DraftTimeline> others = placed(c.names);
    EXPECT_EQ(fileNames("A", others, kWindows), c.windows);
    EXPECT_EQ(fileNames("A", others, kLinux), c.linux.empty() ? c.windows : c.linux);
  }
}

// A name too long for the system is cut at a character's end, with room for the longest
// extension, and still has a file of its own.
TEST(TimelineFileNames, ANameTooLongIsCutAtACharactersEnd) {
  std::string draft, timeline;
  // Each 草 and 时 is 3 UTF-8 bytes and one UTF-16 unit: the draft name is 210 bytes, the timeline
  // name 75, and together with the dot 286.
  for (int k = 0; k < 70; ++k) draft += "草";
  for (int k = 0; k < 25; ++k) timeline += "时";
  const std::string whole = draft + "." + timeline;
  // Of Linux's 255 bytes, 14 are kept for the extension, leaving 241. The second name, cut, equals
  // the first, so it takes " (3)", 4 bytes. That leaves room for only 8 timeline characters: 235 +
  // 4 = 239, where 9 would give 242. "😀😀" fits whole at 219 bytes.
  const std::vector<std::string> linux =
      fileNames(draft, placed({timeline, timeline + "a", "😀😀"}), kLinux);
  ASSERT_EQ(linux.size(), 3u);
  EXPECT_EQ(linux[0], whole.substr(0, 241)) << "70 + 1 + 10 characters: 241 bytes";
  EXPECT_EQ(linux[1], whole.substr(0, 235) + " (3)") << "8 characters of the timeline's";
  EXPECT_EQ(linux[2], draft + ".😀😀");
  // Windows counts UTF-16 units: 96 of them fit.
  EXPECT_EQ(fileNames(draft, placed({timeline}), kWindows), std::vector<std::string>{whole});
  // After 14 units for the extension, 9 remain. "A.b" takes 3 and each emoji 2, so three emoji
  // fit. In "A.bc. . 😀" the emoji would make 10 units, so the cut leaves "A.bc. . ", whose
  // trailing dots and blanks are then dropped.
  const FileNameRule shortWindows{true, true, 14 + 9};
  EXPECT_EQ(fileNames("A", placed({"b😀😀😀😀😀"}), shortWindows), std::vector<std::string>{"A.b😀😀😀"})
      << "a character beyond the BMP counts two";
  EXPECT_EQ(fileNames("A", placed({"bc. . 😀"}), shortWindows), std::vector<std::string>{"A.bc"})
      << "no dot or blank at the end of a cut name";
}

// On small drafts made here, and on the corpus's real ones where it is at hand.
class TimelineProjects : public testing::TestWithParam<DraftsFrom> {
 protected:
  // Skips rather than fails when the parameter's drafts cannot be had, as for the corpus when its
  // folder is absent.
  void SetUp() override {
    if (!drafts.available())
      GTEST_SKIP() << "no corpus beside this checkout (../shared/corpus/drafts)";
  }
  // The rows the draft gives read by itself.
  std::vector<std::string> wordsOf(const char* draft) {
    // Reads the source draft's draft_content.json by itself, giving the words a placed copy should
    // read back. An empty result fails, since two empty lists would match without proving
    // anything.
    JsonDocument document;
    const std::vector<std::string> words = test::texts(
        readDraftFile(TempFolder::utf8(drafts.folderOf(draft) / "draft_content.json"), document));
    EXPECT_FALSE(words.empty()) << draft;
    return words;
  }

  // Every draft under test is the folder P inside folder, so removing P resets a case.
  fs::path file(const std::string& relative) const { return folder.path() / "P" / relative; }
  std::string draftPath() const { return TempFolder::utf8(folder.path() / "P"); }

  // With no id, the draft is read as its main timeline, going through project.json; with an id,
  // only that timeline's folder is read.
  DraftReading read(const std::string& timelineId = {}) {
    JsonDocument document;
    return timelineId.empty() ? readDraftFolder(draftPath(), document)
                              : readDraftTimeline(draftPath(), timelineId, document);
  }

  // Both are declared before drafts, whose initializer uses made.path(); members are built in
  // declaration order.
  TempFolder folder, made;
  test::TimelineDrafts drafts{GetParam(), test::corpusDir("drafts"), made.path()};
};

// Each test runs twice, named by draftsFromName: once on drafts made here and once on the
// corpus's.
INSTANTIATE_TEST_SUITE_P(, TimelineProjects,
                         testing::Values(DraftsFrom::madeHere, DraftsFrom::corpus),
                         test::draftsFromName);

// The fixtures of today's editors: which file each reads, and its words.
TEST_P(TimelineProjects, TheMainTimelinesFileIsTheDraft) {
  // Each case lays out project.json and draft files, reads the main timeline, and checks which
  // file was read and that its rows match the source draft's. The root copy is read only when the
  // main timeline's folder is missing or project.json is broken or absent.
  const struct {
    const char* what;
    std::string project;  // "" for none
    std::vector<std::pair<std::string, const char*>> files;
    const char* read;   // the file read, relative to the draft folder
    const char* words;  // the corpus draft whose words it gives
  } cases[] = {
      {"only the timeline's draft_info.json",
       projectJsonText("T1", {{"T1", "时间线01"}}),
       {{"Timelines/T1/draft_info.json", kTimelineDraftA}},
       "Timelines/T1/draft_info.json",
       kTimelineDraftA},
      {"an older root copy with other words",
       projectJsonText("T1", {{"T1", "时间线01"}}),
       {{"Timelines/T1/draft_info.json", kTimelineDraftA}, {"draft_content.json", kTimelineDraftB}},
       "Timelines/T1/draft_info.json",
       kTimelineDraftA},
      {"the timeline's draft_content.json before its draft_info.json",
       projectJsonText("T1", {{"T1", "时间线01"}}),
       {{"Timelines/T1/draft_info.json", kTimelineDraftA},
        {"Timelines/T1/draft_content.json", kTimelineDraftC}},
       "Timelines/T1/draft_content.json",
       kTimelineDraftC},
      {"the main timeline's folder missing",
       projectJsonText("T9", {{"T9", "时间线01"}}),
       {{"draft_content.json", kTimelineDraftB}, {"Timelines/T1/draft_info.json", kTimelineDraftA}},
       "draft_content.json",
       kTimelineDraftB},
      {"a broken project.json",
       R"({"id": "T1", "main_timeline_id": "T1", "timelines": [)",
       {{"draft_info.json", kTimelineDraftB}, {"Timelines/T1/draft_info.json", kTimelineDraftA}},
       "draft_info.json",
       kTimelineDraftB},
      {"no project.json: a folder under Timelines that nothing names",
       "",
       {{"draft_content.json", kTimelineDraftB},
        {"Timelines/T1/draft_content.json", kTimelineDraftA}},
       "draft_content.json",
       kTimelineDraftB},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Removes the previous case's files so none of them can be read by mistake.
    fs::remove_all(folder.path() / "P");
    // An empty project leaves project.json out, so a folder under Timelines is not consulted.
    if (!c.project.empty()) writeProjectJson(folder.path() / "P", c.project);
    for (const auto& [relative, draft] : c.files) drafts.place(draft, file(relative));
    const DraftReading reading = read();
    EXPECT_EQ(reading.outcome, DraftOutcome::rowsRead);
    EXPECT_EQ(reading.fileName, c.read);
    EXPECT_EQ(test::texts(reading), wordsOf(c.words));
  }
}

TEST_P(TimelineProjects, EachLiveTimelineReadsItsOwnFileAndNothingElse) {
  writeProjectJson(
      folder.path() / "P",
      projectJsonText("T1", {{"T1", "时间线01"}, {"T2", "时间线02"}, {"T3", "时间线03", true}}));
  // Each timeline folder holds a different draft, so reading the wrong folder shows in the rows.
  drafts.place(kTimelineDraftA, file("Timelines/T1/draft_info.json"));
  drafts.place(kTimelineDraftB, file("Timelines/T2/draft_info.json"));
  drafts.place(kTimelineDraftC, file("Timelines/T3/draft_info.json"));
  drafts.place(kTimelineDraftC, file("Timelines/T4/draft_info.json"));
  EXPECT_EQ(test::texts(read()), wordsOf(kTimelineDraftA));
  const DraftReading second = read("T2");
  EXPECT_EQ(second.fileName, "Timelines/T2/draft_info.json");
  EXPECT_EQ(test::texts(second), wordsOf(kTimelineDraftB));
  EXPECT_EQ(ids(projectTimelines(draftPath()).others), std::vector<std::string>{"T2"})
      << "neither the deleted T3 nor the unlisted T4";
  // An id that leaves the timeline folder reads nothing.
  drafts.place(kTimelineDraftC, file("draft_info.json"));
  // The root's draft_info.json, placed just before, would be found if ".." were joined onto the
  // Timelines folder; noFile shows such ids are refused.
  EXPECT_EQ(read("..").outcome, DraftOutcome::noFile);
  EXPECT_EQ(read(".").outcome, DraftOutcome::noFile);
}

TEST_P(TimelineProjects, MessagesNameTheFileReadAndWhatWasLookedFor) {
  writeProjectJson(folder.path() / "P", projectJsonText("T1", {{"T1", "a"}, {"T2", "b"}}));
  // The main timeline's file looks encrypted while a valid root copy exists: the reading reports
  // the encrypted file instead of falling back to the root.
  writeText(file("Timelines/T1/draft_info.json"), kEncrypted);
  writeText(file("draft_content.json"), "{\"materials\": {\"texts\": []}}");
  // T2's folder exists but holds no draft file.
  fs::create_directories(file("Timelines/T2"));
  const DraftReading encrypted = read();
  EXPECT_EQ(encrypted.outcome, DraftOutcome::looksEncrypted);
  EXPECT_EQ(encrypted.fileName, "Timelines/T1/draft_info.json");
  const DraftReading none = read("T2");
  EXPECT_EQ(none.outcome, DraftOutcome::noFile);
  EXPECT_EQ(none.lookedFor, (std::vector<std::string>{"Timelines/T2/draft_content.json",
                                                      "Timelines/T2/draft_info.json"}));
  // With the main timeline's folder gone and no root draft file left, lookedFor runs on from the
  // timeline's two names to the root's two.
  fs::remove_all(file("Timelines/T1"));
  fs::remove(file("draft_content.json"));
  EXPECT_EQ(read().lookedFor, (std::vector<std::string>{"Timelines/T1/draft_content.json",
                                                        "Timelines/T1/draft_info.json",
                                                        "draft_content.json", "draft_info.json"}));
}

// A folder that holds both draft files (made on one system, saved by the editor on another): the
// one written last is the draft, at the root and in a timeline's folder alike, for the reader and
// for the list's date and mark; equal times keep draft_content.json.
TEST_P(TimelineProjects, OfTwoDraftFilesInOneFolderTheNewerIsTheDraft) {
  constexpr int64_t kOld = 1'700'000'000, kNew = 1'780'000'000;
  const struct {
    const char* what;
    const char* place;  // of the two files, relative to the draft folder
    const char* other;  // another timeline's id, "" for the main document
    int64_t contentTime, infoTime;
    const char* read;
  } cases[] = {
      {"root, draft_info.json newer", "", "", kOld, kNew, "draft_info.json"},
      {"root, draft_content.json newer", "", "", kNew, kOld, "draft_content.json"},
      {"root, equal times", "", "", kNew, kNew, "draft_content.json"},
      {"main timeline, draft_info.json newer", "Timelines/T1/", "", kOld, kNew,
       "Timelines/T1/draft_info.json"},
      {"main timeline, draft_content.json newer", "Timelines/T1/", "", kNew, kOld,
       "Timelines/T1/draft_content.json"},
      {"another timeline, draft_info.json newer", "Timelines/T2/", "T2", kOld, kNew,
       "Timelines/T2/draft_info.json"},
      {"another timeline, equal times", "Timelines/T2/", "T2", kOld, kOld,
       "Timelines/T2/draft_content.json"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(folder.path() / "P");
    // Only the timeline cases write project.json; the root cases read P with no project file.
    if (*c.place)
      writeProjectJson(folder.path() / "P", projectJsonText("T1", {{"T1", "a"}, {"T2", "b"}}));
    const std::string place = c.place;
    // The two files hold different drafts, A and C, so the rows show which file was read.
    drafts.place(kTimelineDraftA, file(place + "draft_content.json"));
    drafts.place(kTimelineDraftC, file(place + "draft_info.json"));
    ASSERT_TRUE(test::setLastWrite(file(place + "draft_content.json"), c.contentTime));
    ASSERT_TRUE(test::setLastWrite(file(place + "draft_info.json"), c.infoTime));
    // Only a path expected to end in draft_info.json expects C's words.
    const bool infoRead = std::string(c.read).ends_with(kDraftInfoFileName);

    const DraftReading reading = read(c.other);
    EXPECT_EQ(reading.fileName, c.read);
    EXPECT_EQ(test::texts(reading), wordsOf(infoRead ? kTimelineDraftC : kTimelineDraftA));

    // The list dates and marks the row by the same file: the other one, broken, marks nothing.
    writeText(file(place + (infoRead ? "draft_content.json" : "draft_info.json")), "not json");
    ASSERT_TRUE(test::setLastWrite(file(place + "draft_content.json"), c.contentTime));
    ASSERT_TRUE(test::setLastWrite(file(place + "draft_info.json"), c.infoTime));
    // Rows of this one draft; the row sought is the one whose timelineId is the case's other, ""
    // for the main.
    std::vector<ListedDraft> rows = datedDraftRows({"P", draftPath()});
    const auto row = std::find_if(rows.begin(), rows.end(), [&](const ListedDraft& listed) {
      return listed.timelineId == c.other;
    });
    ASSERT_NE(row, rows.end());
    // The row is dated by the newer time, which is the read file's, since equal times give the
    // same value either way.
    EXPECT_EQ(row->lastChange, std::max(c.contentTime, c.infoTime));
    EXPECT_EQ(draftMarkOf(*row), DraftMark::none);
    // Reading again after the other file broke still picks the same file.
    EXPECT_EQ(read(c.other).fileName, c.read);
  }
}

// The list's rows: one per live timeline, each dated and marked by its own file.
TEST_P(TimelineProjects, ListRowsPerLiveTimeline) {
  constexpr int64_t kOld = 1'700'000'000, kNew = 1'780'000'000;
  const fs::path project = folder.path() / "P";
  // T3 is deleted and gets no row; T4's name holds a slash.
  writeProjectJson(project, projectJsonText("T1", {{"T1", "时间线01"},
                                                   {"T2", "时间线02"},
                                                   {"T3", "时间线03", true},
                                                   {"T4", "时/间"}}));
  drafts.place(kTimelineDraftA, file("Timelines/T1/draft_info.json"));
  drafts.place(kTimelineDraftB, file("Timelines/T2/draft_content.json"));
  drafts.place(kTimelineDraftC, file("Timelines/T3/draft_info.json"));
  // T4's draft file is empty, which marks its row empty.
  writeText(file("Timelines/T4/draft_info.json"), "");
  drafts.place(kTimelineDraftC, file("draft_content.json"));
  ASSERT_TRUE(test::setLastWrite(file("Timelines/T1/draft_info.json"), kNew));
  ASSERT_TRUE(test::setLastWrite(file("Timelines/T2/draft_content.json"), kOld));
  // The root copy is older than every timeline file, so a date taken from it would show up.
  ASSERT_TRUE(test::setLastWrite(file("draft_content.json"), kOld - 100));
  ASSERT_TRUE(test::setLastWrite(file("Timelines/T4/draft_info.json"), kOld + 100));

  // Newest first: T1 at kNew, T4 at kOld + 100, then T2 at kOld.
  std::vector<ListedDraft> rows = listDraftsNewestFirst(folder.text());
  // Marks are worked out from each row and stored in it for the checks below.
  for (ListedDraft& row : rows) row.mark = draftMarkOf(row);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].name, "P");
  EXPECT_EQ(rows[0].lastChange, kNew) << "the main timeline's file, not the root's copy";
  // The main row's output name is the draft name alone. The others join the draft name and the
  // timeline name with a dot, '/' becoming '_'.
  EXPECT_EQ(outputNameOf(rows[0]), "P");
  EXPECT_EQ(rows[1].name, "P · 时/间");
  EXPECT_EQ(rows[1].lastChange, kOld + 100);
  EXPECT_EQ(rows[1].mark, DraftMark::empty);
  EXPECT_EQ(outputNameOf(rows[1]), "P.时_间");
  EXPECT_EQ(rows[2].name, "P · 时间线02");
  EXPECT_EQ(rows[2].lastChange, kOld);
  EXPECT_EQ(rows[2].mark, DraftMark::none);
  EXPECT_EQ(outputNameOf(rows[2]), "P.时间线02");
  EXPECT_EQ(rows[2].timelineId, "T2");
  // The main row and T2's row share one draft folder, yet their keys differ.
  EXPECT_NE(draftRowKey(rows[0]), draftRowKey(rows[2]));

  // The main timeline's own file decides the mark, whatever the root's copy holds.
  writeText(file("Timelines/T1/draft_info.json"), kEncrypted);
  EXPECT_EQ(draftMarkOf(datedDraft({"P", draftPath()})), DraftMark::encrypted);
}

}  // namespace
}  // namespace talvoren
