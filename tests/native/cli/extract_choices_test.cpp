/*
 * Runs the extract program as its own process with the options that choose formats, tracks and
 * listings. It then compares what the program wrote with savedParts, the program's own bytes for
 * the same draft and choice. Each TempFolder serves as both the output and the working folder, so
 * filesIn sees only that run's files. Where nothing can be chosen, the tests also check the exact
 * line on standard error and that the folder stays empty.
 */
#include <gtest/gtest.h>

#include "cli_test_support.h"
#include "temp_folder.h"

namespace talvoren::test {
namespace {

// A fixture draft with three text tracks, numbered 1 to 3, as the --show-tracks listing below
// shows.
const char kThreeTracks[] = "richtext-styles-first-text-tracks";

// Every format of every fixture draft: the file is named for the format and holds the program's
// bytes for it.
TEST(ExtractChoices, EveryFormatGivesTheProgramsBytes) {
  const struct {
    const char* format;
    int style;
  } formats[] = {
      {"vtt", kWebVttStyle}, {"ass", kAssStyle}, {"lrc", kLrcStyle}, {"json", kJsonStyle}};
  for (const auto& f : formats) {
    TempFolder out;
    // The expected map is built from the same folder listing that --all reads, so a new fixture
    // draft is covered without changing the test.
    const fs::path root = fs::path(fixturesDir()) / "drafts";
    const ProcessResult run = runExtractProcess(
        {"--all", utf8Text(root), "--output-dir", out.text(), "--format", f.format}, out.path());
    EXPECT_EQ(run.exitCode, 0) << run.err;
    std::map<std::string, std::string> expected;
    for (const auto& draft : fs::directory_iterator(root)) {
      expected[utf8Text(draft.path().filename()) + "." + f.format] =
          savedParts(draft.path(), f.style).at(0);
    }
    EXPECT_TRUE(filesIn(out.path()) == expected) << f.format;
  }
}

TEST(ExtractChoices, OneFilePerTextTrackNamedForIt) {
  TempFolder out;
  const fs::path draft = fs::path(fixturesDir()) / "drafts" / kThreeTracks;
  const ProcessResult run = runExtractProcess(
      {"--by-track", "--format", "vtt", utf8Text(draft), "--output-dir", out.text()}, out.path());
  EXPECT_EQ(run.exitCode, 0) << run.err;
  const std::map<int, std::string> parts =
      savedParts(draft, kWebVttStyle, {TextSelection::all, {}, SameTimeTexts::byTrack});
  ASSERT_EQ(parts.size(), 3u);
  std::map<std::string, std::string> expected;
  for (const auto& [track, bytes] : parts) {
    expected[std::string(kThreeTracks) + ".track" + std::to_string(track) + ".vtt"] = bytes;
  }
  EXPECT_TRUE(filesIn(out.path()) == expected);
  // Only the chosen tracks' files.
  TempFolder chosen;
  // Without --format the files are SubRip. The order 3,2 on the command line does not matter: only
  // tracks 2 and 3 are written, one file each.
  const ProcessResult some =
      runExtractProcess({"--by-track", "--tracks", "3,2", utf8Text(draft)}, chosen.path());
  EXPECT_EQ(some.exitCode, 0) << some.err;
  const std::map<int, std::string> chosenParts = savedParts(
      draft, kSubRipStyle, {TextSelection::chosenTracks, {3, 2}, SameTimeTexts::byTrack});
  EXPECT_TRUE(filesIn(chosen.path()) ==
              (std::map<std::string, std::string>{
                  {std::string(kThreeTracks) + ".track2.srt", chosenParts.at(2)},
                  {std::string(kThreeTracks) + ".track3.srt", chosenParts.at(3)}}));
}

TEST(ExtractChoices, NothingChosenIsAProblemAndWritesNothing) {
  TempFolder out;
  const std::string draft = fixturesDir() + "/drafts/positional-plain";
  // Both choices leave nothing to write, which counts as a problem: exit code 1, one exact line on
  // standard error, and no file.
  const struct {
    std::vector<std::string> choice;
    const char* cause;
  } cases[] = {
      {{"--captions-only"}, "none of the draft's texts is of the chosen ones; nothing written"},
      {{"--tracks", "7"}, "the draft has 1 text track, none of them 7; nothing written"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> arguments = c.choice;
    arguments.push_back(draft);
    const ProcessResult run = runExtractProcess(arguments, out.path());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "talvoren-extract: " + draft + ": " + c.cause + "\n");
    EXPECT_TRUE(filesIn(out.path()).empty());
  }
}

TEST(ExtractChoices, ShowTracksListsEachTextTrack) {
  TempFolder here;
  const ProcessResult run = runExtractProcess(
      {"--show-tracks", fixturesDir() + "/drafts/" + kThreeTracks + "/"}, here.path());
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out,
            "track\trows\tcaptions\ttexts\tfirst words\n"
            "1\t1\t0\t1\t标题 😀\n"
            "2\t2\t0\t2\tXin chào các bạn\n"
            "3\t1\t0\t1\tTeşekkürler\n");
  EXPECT_TRUE(filesIn(here.path()).empty());
  // A folder that does not exist gives exit code 1 and nothing on standard output. Only the end of
  // the message is checked, because its start holds the temporary folder's path.
  const ProcessResult missing =
      runExtractProcess({"--show-tracks", utf8Text(here.path() / "gone")}, here.path());
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_EQ(missing.out, "");
  EXPECT_NE(missing.err.find("/gone: no such folder"), std::string::npos) << missing.err;
}

}  // namespace
}  // namespace talvoren::test
