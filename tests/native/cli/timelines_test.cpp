// The extractor on projects that keep their timelines in Timelines/, made of small drafts made
// here, and of corpus drafts where the corpus is at hand.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "cli_test_support.h"
#include "corpus.h"
#include "temp_folder.h"
#include "timeline_project.h"

namespace talvoren::test {
namespace {

// The prefix the expected error lines below begin with; they are compared whole, so it must match
// byte for byte.
constexpr char kPrefix[] = "talvoren-extract: ";

// Each test runs once per DraftsFrom value, so the same expectations hold for drafts made here and
// for drafts taken from the corpus.
class ExtractTimelines : public testing::TestWithParam<DraftsFrom> {
 protected:
  // Skips when the chosen source is not available, as the message says for the corpus, before
  // anything is written.
  void SetUp() override {
    if (!source.available())
      GTEST_SKIP() << "no corpus beside this checkout (../shared/corpus/drafts)";
    // Two live timelines and one marked deleted, and an older root copy with other words.
    writeProjectJson(
        project(),
        projectJsonText("T1", {{"T1", "时间线01"}, {"T2", "时间线02"}, {"T3", "时间线03", true}}));
    // Each live timeline gets its own draft, so the bytes of every output file show which timeline
    // it came from.
    source.place(kTimelineDraftA, project() / "Timelines/T1/draft_info.json");
    source.place(kTimelineDraftB, project() / "Timelines/T2/draft_info.json");
    source.place(kTimelineDraftC, project() / "Timelines/T3/draft_info.json");
    // The root copy holds draft C, the deleted T3's words. The expected files below hold only A's
    // and B's bytes, so reading the root or T3 instead of T1 and T2 would show up.
    source.place(kTimelineDraftC, project() / "draft_content.json");
  }

  // The project sits inside drafts, so drafts.text() names the folder of drafts that --all and
  // --list scan.
  fs::path project() const { return drafts.path() / "项目"; }
  std::string projectText() const { return utf8Text(project()); }
  // The expectation is what the library saves from the draft's own folder. The EXPECT keeps an
  // empty expectation from matching an empty output file.
  std::string saved(const char* draft, bool plainText = false) const {
    std::string bytes = savedBytes(source.folderOf(draft), plainText);
    EXPECT_FALSE(bytes.empty()) << draft;
    return bytes;
  }

  // drafts holds the project, here is the folder runs write into, and made is where the source
  // builds drafts of its own.
  TempFolder drafts, here, made;
  // Declared after made because members are built in declaration order, and this initialiser reads
  // made.path().
  TimelineDrafts source{GetParam(), corpusDir("drafts"), made.path()};
};

// The empty first argument gives the instances no prefix; draftsFromName names each one after its
// DraftsFrom value.
INSTANTIATE_TEST_SUITE_P(, ExtractTimelines,
                         testing::Values(DraftsFrom::madeHere, DraftsFrom::corpus), draftsFromName);

// Without --timelines only the main timeline T1 is written, under the project's name alone. With
// it, T2 is added as 项目.时间线02 while T1 keeps the plain name. The deleted T3 never appears.
TEST_P(ExtractTimelines, TheMainTimelineByDefaultEveryLiveOneWithTimelines) {
  const struct {
    std::vector<std::string> arguments;
    std::map<std::string, std::string> files;
  } cases[] = {
      {{projectText()}, {{"项目.srt", saved(kTimelineDraftA)}}},
      {{"--timelines", projectText()},
       {{"项目.srt", saved(kTimelineDraftA)}, {"项目.时间线02.srt", saved(kTimelineDraftB)}}},
      {{"--timelines", "--format", "txt", "--all", drafts.text()},
       {{"项目.txt", saved(kTimelineDraftA, true)},
        {"项目.时间线02.txt", saved(kTimelineDraftB, true)}}},
  };
  // Each case gets a fresh output folder, so files left by an earlier case cannot satisfy filesIn.
  for (const auto& c : cases) {
    // The first argument differs in every case, so it tells a failing case apart.
    SCOPED_TRACE(c.arguments.front());
    const TempFolder out;
    const ProcessResult run = runExtractProcess(c.arguments, out.path());
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(filesIn(out.path()), c.files);
  }
}

// Expected names follow name + ".track" + N + ".vtt"; for example, track 1 of draft B becomes
// 项目.时间线02.track1.vtt. The bytes come from savedParts with the same style and by-track choices the
// run is given.
TEST_P(ExtractTimelines, ByTrackNamesEachTimelinesTrackFiles) {
  ExportChoices byTrack;
  byTrack.sameTime = SameTimeTexts::byTrack;
  std::map<std::string, std::string> expected;
  for (const auto& [draft, name] :
       {std::pair{kTimelineDraftA, "项目"}, std::pair{kTimelineDraftB, "项目.时间线02"}}) {
    for (const auto& [track, bytes] : savedParts(source.folderOf(draft), kWebVttStyle, byTrack))
      expected[std::string(name) + ".track" + std::to_string(track) + ".vtt"] = bytes;
  }
  const ProcessResult run = runExtractProcess(
      {"--timelines", "--by-track", "--format", "vtt", projectText()}, here.path());
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(filesIn(here.path()), expected);
}

// --list prints the project's name, a tab and its path, then the names of its live timelines, tab
// separated. Deleted 时间线03 is left out.
TEST_P(ExtractTimelines, ListAndShowTracksShowTheTimelines) {
  const ProcessResult list = runExtractProcess({"--list", drafts.text()}, here.path());
  EXPECT_EQ(list.exitCode, 0);
  EXPECT_EQ(list.out, "项目\t" + drafts.text() + "项目\t时间线01\t时间线02\n");

  // Lists the tracks of a folder read as a plain draft, so the project's listing can be checked
  // against its timelines' own drafts.
  const auto tracksOf = [&](const fs::path& folder) {
    return runExtractProcess({"--show-tracks", utf8Text(folder)}, here.path()).out;
  };
  const ProcessResult shown = runExtractProcess({"--show-tracks", projectText()}, here.path());
  EXPECT_EQ(shown.exitCode, 0);
  // Each live timeline's block is headed by a "timeline" line with its name, and the second block
  // follows after a newline.
  EXPECT_EQ(shown.out, "timeline\t时间线01\n" + tracksOf(source.folderOf(kTimelineDraftA)) +
                           "\ntimeline\t时间线02\n" + tracksOf(source.folderOf(kTimelineDraftB)));

  // A project of one live timeline lists and shows as any draft.
  writeProjectJson(project(),
                   projectJsonText("T1", {{"T1", "时间线01"}, {"T2", "时间线02", true}}));
  EXPECT_EQ(runExtractProcess({"--list", drafts.text()}, here.path()).out,
            "项目\t" + drafts.text() + "项目\n");
  EXPECT_EQ(tracksOf(project()), tracksOf(source.folderOf(kTimelineDraftA)));
}

TEST_P(ExtractTimelines, MessagesNameTheFileReadInTheDraftFolder) {
  // Fills T2's draft with 3000 'A' characters, which the extractor reports as an encrypted file.
  writeText(project() / "Timelines/T2/draft_info.json", std::string(3000, 'A'));
  const ProcessResult run = runExtractProcess({"--timelines", projectText()}, here.path());
  // The run fails with exit code 1, yet T1's file is still written. A timeline that cannot be read
  // does not stop the others.
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err, kPrefix + projectText() +
                         " · 时间线02: Timelines/T2/draft_info.json looks encrypted (JianyingPro "
                         "encrypts its drafts from version 6.0 on); it cannot be read: use the "
                         "editor's own subtitle export\n");
  EXPECT_EQ(filesIn(here.path()),
            (std::map<std::string, std::string>{{"项目.srt", saved(kTimelineDraftA)}}));

  // Neither the main timeline's file nor the root's: what was looked for.
  fs::remove_all(project() / "Timelines/T1");
  fs::remove(project() / "draft_content.json");
  fs::create_directories(project() / "Timelines/T1");
  const ProcessResult none = runExtractProcess({projectText()}, here.path());
  EXPECT_EQ(none.exitCode, 1);
  EXPECT_EQ(none.err, kPrefix + projectText() +
                          ": no Timelines/T1/draft_content.json, Timelines/T1/draft_info.json, "
                          "draft_content.json nor draft_info.json in the folder\n");
}

// -o names a single file, but --timelines names its files itself. The run stops with exit code 2
// and writes nothing into here.
TEST_P(ExtractTimelines, OneOutputFileCannotHoldSeveralTimelines) {
  const ProcessResult run =
      runExtractProcess({"--timelines", projectText(), "-o", "a.srt"}, here.path());
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.err.find("--timelines names its files itself"), std::string::npos) << run.err;
  EXPECT_TRUE(TempFolder::namesIn(here.path()).empty());
}

}  // namespace
}  // namespace talvoren::test
