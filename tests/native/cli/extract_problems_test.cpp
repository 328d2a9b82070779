#include <sys/stat.h>

#include <gtest/gtest.h>

#include "cli_test_support.h"
#include "talvoren/version.h"
#include "temp_folder.h"

namespace talvoren::test {
namespace {

const char kGoodDraft[] = R"({"materials":{"texts":[{"content":"Hi"}]},"tracks":[{},{"segments":[)"
                          R"({"target_timerange":{"start":0,"duration":1000000}}]}]})";
const char kGoodSubRip[] =
    "\xEF\xBB\xBF"
    "1\r\n00:00:00,000 --> 00:00:01,000\r\nHi";
const char kOldBytes[] = "what an earlier run wrote";

struct ProblemCase {
  const char* name;
  std::function<void(const TempFolder&)> makeDraft;  // makes the folder "d" (or not)
  std::string cause;                                 // after "talvoren-extract: <folder>: "
};

// Each problem is one line naming the draft and the cause; the draft's output file is not
// touched, and the other draft of the run is still written.
TEST(ExtractProblems, EachProblemIsOneLineAndLeavesNoFile) {
  const ProblemCase cases[] = {
      {"no such folder", [](const TempFolder&) {}, "no such folder"},
      {"no draft file", [](const TempFolder& t) { t.makeFolder("d"); },
       "no draft_content.json (nor draft_info.json) in the folder"},
      {"a folder of drafts given as a draft",
       [](const TempFolder& t) {
         t.writeFile("d/one/draft_content.json", kGoodDraft);
         t.writeFile("d/two/draft_info.json", kGoodDraft);
         t.makeFolder("d/not a draft");
       },
       "no draft_content.json (nor draft_info.json) in the folder; it holds 2 drafts; use --all"},
      {"a folder of one draft given as a draft",
       [](const TempFolder& t) { t.writeFile("d/one/draft_content.json", kGoodDraft); },
       "no draft_content.json (nor draft_info.json) in the folder; it holds 1 draft; use --all"},
      {"another file given as a draft",
       [](const TempFolder& t) { t.writeFile("d", "{}"); },
       "is a file, not a draft folder (nor its draft_content.json or draft_info.json)"},
      {"draft file is a folder", [](const TempFolder& t) { t.makeFolder("d/draft_content.json"); },
       "cannot read draft_content.json: Is a directory"},
      {"draft file is a FIFO",
       [](const TempFolder& t) {
         t.makeFolder("d");
         mkfifo((t.text() + "d/draft_content.json").c_str(), 0600);
       },
       "cannot read draft_content.json: not a regular file (a FIFO)"},
      {"not JSON",
       [](const TempFolder& t) {
         t.writeFile("d/draft_content.json", "{\n\"materials\":\n{\"x\" 1}}");
       },
       "draft_content.json is not JSON (line 3, column 6: expected ':' after the member name)"},
      {"encrypted",
       [](const TempFolder& t) {
         t.writeFile("d/draft_content.json", std::string(300, 'Q') + "+/==");
       },
       "draft_content.json looks encrypted (JianyingPro encrypts its drafts from version 6.0 on); "
       "it cannot be read: use the editor's own subtitle export"},
      {"empty", [](const TempFolder& t) { t.writeFile("d/draft_content.json", ""); },
       "draft_content.json is empty"},
      {"only zero bytes",
       [](const TempFolder& t) { t.writeFile("d/draft_content.json", std::string(4096, '\0')); },
       "draft_content.json is empty"},
      {"UTF-16",
       [](const TempFolder& t) {
         t.writeFile("d/draft_content.json", std::string("\xFF\xFE{\0}\0", 6));
       },
       "draft_content.json is not UTF-8 text"},
      {"GBK",
       [](const TempFolder& t) {
         t.writeFile("d/draft_content.json",
                     "{\"materials\":{\"texts\":[{\"content\":\"\xC4\xE3\xBA\xC3\xCA\xC0\xBD\xE7\"}]}}");
       },
       "draft_content.json is not UTF-8 text"},
      {"draft_info.json not JSON",
       [](const TempFolder& t) { t.writeFile("d/draft_info.json", "[1,"); },
       "draft_info.json is not JSON (line 1, column 4: the text ends where a value should be)"},
      {"draft_info.json encrypted",
       [](const TempFolder& t) { t.writeFile("d/draft_info.json", std::string(300, 'Q')); },
       "draft_info.json looks encrypted (JianyingPro encrypts its drafts from version 6.0 on); "
       "it cannot be read: use the editor's own subtitle export"},
      {"draft_info.json empty", [](const TempFolder& t) { t.writeFile("d/draft_info.json", ""); },
       "draft_info.json is empty"},
      {"draft_info.json a folder", [](const TempFolder& t) { t.makeFolder("d/draft_info.json"); },
       "cannot read draft_info.json: Is a directory"},
      {"no subtitles",
       [](const TempFolder& t) { t.writeFile("d/draft_content.json", R"({"materials":{}})"); },
       "no subtitles in the draft; nothing written"},
      {"empty texts",
       [](const TempFolder& t) {
         t.writeFile("d/draft_content.json", R"({"materials":{"texts":[]},"tracks":[]})");
       },
       "no subtitles in the draft; nothing written"},
  };
  for (const ProblemCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder drafts, out;
    c.makeDraft(drafts);
    drafts.writeFile("good/draft_content.json", kGoodDraft);
    out.writeFile("d.srt", kOldBytes);
    const std::string folder = utf8Text(drafts.path() / "d");
    const ProcessResult run = runExtractProcess(
        {folder, utf8Text(drafts.path() / "good"), "--output-dir", out.text()}, out.path());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "talvoren-extract: " + folder + ": " + c.cause + "\n");
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(filesIn(out.path()), (std::map<std::string, std::string>{{"d.srt", kOldBytes},
                                                                       {"good.srt", kGoodSubRip}}));
  }
}

TEST(ExtractProblems, AFailedWriteNamesTheFileAndTheSystemsReason) {
  TempFolder drafts, out;
  drafts.writeFile("good/draft_content.json", kGoodDraft);
  out.makeFolder("good.srt/inside");  // a folder where the file should go cannot be replaced
  const ProcessResult run = runExtractProcess({utf8Text(drafts.path() / "good")}, out.path());
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err, "talvoren-extract: " + utf8Text(drafts.path() / "good") +
                         ": cannot write good.srt: Is a directory\n");
  EXPECT_TRUE(fs::is_directory(out.path() / "good.srt" / "inside"));
  EXPECT_TRUE(filesIn(out.path()).empty()) << "a temporary file was left behind";
}

// A device that takes no byte: every way of writing says why, in the system's words.
TEST(ExtractProblems, EveryWriteErrorCarriesTheSystemsReason) {
  TempFolder drafts, here;
  drafts.writeFile("good/draft_content.json", kGoodDraft);
  const std::string good = utf8Text(drafts.path() / "good");
  const std::string full = "No space left on device";
  const struct {
    std::vector<std::string> arguments;
    std::string standardOutput;  // "" for a file of the test's own
    std::string err;
  } cases[] = {
      {{good, "-o", "/dev/full"}, "", good + ": cannot write /dev/full: " + full},
      {{good, "-o", "-"}, "/dev/full", good + ": cannot write to standard output: " + full},
      {{"--list", drafts.text()}, "/dev/full", "cannot write to standard output: " + full},
      {{"--version"}, "/dev/full", "cannot write to standard output: " + full},
      {{"--help"}, "/dev/full", "cannot write to standard output: " + full},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.arguments));
    const ProcessResult run = runExtractProcess(c.arguments, here.path(), {}, false,
                                                c.standardOutput);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "talvoren-extract: " + c.err + "\n");
    EXPECT_TRUE(filesIn(here.path()).empty());
  }
}

TEST(ExtractProblems, TwoDraftsOfOneNameDoNotOverwriteEachOther) {
  TempFolder drafts, out;
  drafts.writeFile("a/same/draft_content.json", kGoodDraft);
  drafts.writeFile("b/same/draft_content.json", R"({"materials":{"texts":[{"content":"B"}]}})");
  const std::string first = utf8Text(drafts.path() / "a/same"),
                    second = utf8Text(drafts.path() / "b/same");
  const ProcessResult run = runExtractProcess({first, second}, out.path());
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err, "talvoren-extract: " + second + ": its output file same.srt is that of " +
                         first + " already; not written\n");
  EXPECT_EQ(filesIn(out.path()), (std::map<std::string, std::string>{{"same.srt", kGoodSubRip}}));
}

TEST(ExtractProblems, MissingFoldersOfTheRunAreProblems) {
  TempFolder drafts, out;
  drafts.writeFile("good/draft_content.json", kGoodDraft);
  const std::string good = utf8Text(drafts.path() / "good");
  const struct {
    std::vector<std::string> arguments;
    std::string err;
  } cases[] = {
      {{"--all", "no-root"}, "talvoren-extract: no-root: no such folder\n"},
      {{"--list", "no-root"}, "talvoren-extract: no-root: no such folder\n"},
  };
  for (const auto& c : cases) {
    const ProcessResult run = runExtractProcess(c.arguments, out.path());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, c.err);
    EXPECT_TRUE(filesIn(out.path()).empty());
  }
}

TEST(ExtractProblems, ExitCodesForSuccessProblemAndUsage) {
  TempFolder drafts, out;
  drafts.writeFile("good/draft_content.json", kGoodDraft);
  drafts.writeFile("empty/draft_content.json", "{}");
  const std::string good = utf8Text(drafts.path() / "good"),
                    empty = utf8Text(drafts.path() / "empty");
  const struct {
    std::vector<std::string> arguments;
    int exitCode;
  } cases[] = {
      {{good}, 0},
      {{"--all", utf8Text(drafts.path() / "nothing-here")}, 1},
      {{empty}, 1},
      {{good, empty}, 1},
      {{"--all", drafts.text()}, 1},
      {{}, 2},
      {{"--nope", good}, 2},
      {{"--list"}, 2},  // no default draft folder on this system
      {{"-o", "x.srt", good, empty}, 2},
      {{"--jobs", "0", good}, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.arguments));
    EXPECT_EQ(runExtractProcess(c.arguments, out.path()).exitCode, c.exitCode);
  }
}

TEST(ExtractProblems, UsageErrorsSayWhatAndWhereHelpIs) {
  TempFolder here;
  const ProcessResult run = runExtractProcess({"--format", "doc", "d"}, here.path());
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err,
            "talvoren-extract: unknown format 'doc' (use srt, txt, vtt, ass, lrc or json)\n"
            "Try 'talvoren-extract --help' for more information.\n");
}

TEST(ExtractProblems, HelpAndVersionGoToStandardOutput) {
  TempFolder here;
  const ProcessResult version = runExtractProcess({"--version"}, here.path());
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.out, std::string("talvoren-extract ") + kProjectVersion + "\n");
  const ProcessResult help = runExtractProcess({"d", "--help"}, here.path());
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_EQ(help.out.rfind("Usage: talvoren-extract", 0), 0u);
  EXPECT_EQ(help.err, "");
  EXPECT_TRUE(filesIn(here.path()).empty());
}

}  // namespace
}  // namespace talvoren::test
