/*
 * Runs talvoren-extract on drafts that cannot be read or written, and checks the exact line on
 * standard error, the exit code and the files left behind. Most cases build a draft folder "d"
 * beside a good draft, so each run checks two things: the problem draft touches no file, and the
 * good draft is still written. Other tests cover write failures on a full device, clashing output
 * names, how --all treats its own output folder, bytes that are not UTF-8 and get replaced, and
 * the exit codes 0, 1 and 2 for success, problem and usage.
 */
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "cli_test_support.h"
#include "corpus.h"
#include "talvoren/version.h"
#include "temp_folder.h"

namespace talvoren::test {
namespace {

// A small readable draft: the one text "Hi", and a second track whose one segment lasts 1000000
// time units, which the SubRip below shows as one second.
const char kGoodDraft[] = R"({"materials":{"texts":[{"content":"Hi"}]},"tracks":[{},{"segments":[)"
                          R"({"target_timerange":{"start":0,"duration":1000000}}]}]})";
const char kGoodSubRip[] =
    "\xEF\xBB\xBF"
    "1\r\n00:00:00,000 --> 00:00:01,000\r\nHi";
// Written as d.srt before each run. Finding it unchanged afterwards shows that the problem draft's
// output was not touched.
const char kOldBytes[] = "what an earlier run wrote";

// Binds a Unix socket at path, so that a socket file sits where the draft reader will meet it. The
// name must be shorter than sun_path; the rest of sun_path stays zero from the value-initialized
// address, and that ends the name.
void makeSocket(const std::string& path) {
  const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  ASSERT_LT(path.size(), sizeof address.sun_path);
  path.copy(address.sun_path, path.size());
  ASSERT_EQ(bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0) << path;
  close(listener);  // the socket's name stays in its folder
}

// One named case of the table below. The expected message is "talvoren-extract: ", then the path
// of d, then cause.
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
         // Two subfolders hold a draft file and one does not, so the message counts 2 drafts: the
         // empty subfolder is left out of the count.
         t.writeFile("d/one/draft_content.json", kGoodDraft);
         t.writeFile("d/two/draft_info.json", kGoodDraft);
         t.makeFolder("d/not a draft");
       },
       "no draft_content.json (nor draft_info.json) in the folder; it holds 2 drafts; use --all"},
      {"a folder of one draft given as a draft",
       [](const TempFolder& t) { t.writeFile("d/one/draft_content.json", kGoodDraft); },
       "no draft_content.json (nor draft_info.json) in the folder; it holds 1 draft; use --all"},
      {"another file given as a draft", [](const TempFolder& t) { t.writeFile("d", "{}"); },
       "is a file, not a draft folder (nor its draft_content.json or draft_info.json)"},
      {"draft file is a folder", [](const TempFolder& t) { t.makeFolder("d/draft_content.json"); },
       "cannot read draft_content.json: Is a directory"},
      {"draft file is a FIFO",
       [](const TempFolder& t) {
         t.makeFolder("d");
         // mkfifo makes a named pipe in place of the draft file, and the run must report its file
         // type instead of reading it.
         mkfifo((t.text() + "d/draft_content.json").c_str(), 0600);
       },
       "cannot read draft_content.json: not a regular file (a FIFO)"},
      {"not JSON",
       [](const TempFolder& t) {
         // The third line is {"x" 1}}. Its sixth column holds the 1, where a colon should have
         // come.
         t.writeFile("d/draft_content.json", "{\n\"materials\":\n{\"x\" 1}}");
       },
       "draft_content.json is not JSON (line 3, column 6: expected ':' after the member name)"},
      {"encrypted",
       [](const TempFolder& t) {
         // 300 letters followed by base64 characters and padding, with no JSON brace at all. The
         // run reports text of this kind as encrypted, not as bad JSON.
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
         // A UTF-16 little-endian byte-order mark, then "{}" in that encoding. The length is
         // passed so that the NUL bytes are kept.
         t.writeFile("d/draft_content.json", std::string("\xFF\xFE{\0}\0", 6));
       },
       "draft_content.json is not UTF-8 text"},
      {"GBK",
       [](const TempFolder& t) {
         // Eight bytes of another encoding make up the whole text. This draft is refused as not
         // UTF-8, while the test of replaced bytes below, with two such bytes among UTF-8, still
         // writes its draft.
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
      {"null at the top", [](const TempFolder& t) { t.writeFile("d/draft_content.json", "null"); },
       "draft_content.json is not a draft (its top-level value is not an object)"},
      {"a number at the top", [](const TempFolder& t) { t.writeFile("d/draft_content.json", "7"); },
       "draft_content.json is not a draft (its top-level value is not an object)"},
      {"an array at the top",
       [](const TempFolder& t) {
         // Valid JSON that holds a good draft, but inside an array, so the top-level value is not
         // an object.
         t.writeFile("d/draft_content.json", std::string("[") + kGoodDraft + "]");
       },
       "draft_content.json is not a draft (its top-level value is not an object)"},
      {"a socket as the draft file",
       [](const TempFolder& t) {
         t.makeFolder("d");
         // A socket where the draft file should be; the message names its file type.
         makeSocket(t.text() + "d/draft_content.json");
       },
       "cannot read draft_content.json: not a regular file (a socket)"},
      {"a link to nothing",
       [](const TempFolder& t) { symlink((t.text() + "gone").c_str(), (t.text() + "d").c_str()); },
       "a link to nothing"},
      {"a socket", [](const TempFolder& t) { makeSocket(t.text() + "d"); },
       "not a regular file (a socket)"},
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
    // The good draft is added after makeDraft, so every case's run also has one draft that must be
    // written.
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
  // good.srt is a folder with something inside, so the write cannot replace it. The run must fail
  // with the system's message and leave the folder as it was.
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
  // The system's text for a full device, which /dev/full reports on every write.
  const std::string full = "No space left on device";
  const struct {
    std::vector<std::string> arguments;
    std::string standardOutput;  // "" for a file of the test's own
    std::string err;
  } cases[] = {
      {{good, "-o", "/dev/full"}, "", good + ": cannot write /dev/full: " + full},
      {{good, "-o", "-"}, "/dev/full", good + ": cannot write to standard output: " + full},
      {{"--list", drafts.text()}, "/dev/full", "cannot write to standard output: " + full},
      {{"--show-tracks", good}, "/dev/full", "cannot write to standard output: " + full},
      {{"--version"}, "/dev/full", "cannot write to standard output: " + full},
      {{"--help"}, "/dev/full", "cannot write to standard output: " + full},
  };
  // --version and --help read no draft, so their only failure is the write, and it still gives
  // exit code 1.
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
  // Both drafts are folders named "same", so both would write same.srt into out. The first operand
  // is written; the second is reported and skipped.
  drafts.writeFile("a/same/draft_content.json", kGoodDraft);
  drafts.writeFile("b/same/draft_content.json", R"({"materials":{"texts":[{"content":"B"}]}})");
  const std::string first = utf8Text(drafts.path() / "a/same"),
                    second = utf8Text(drafts.path() / "b/same");
  const ProcessResult run = runExtractProcess({first, second}, out.path());
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err, "talvoren-extract: " + second + ": its output file same.srt is that of " +
                         first + " already; not written\n");
  // The file holds the first draft's "Hi", not "B".
  EXPECT_EQ(filesIn(out.path()), (std::map<std::string, std::string>{{"same.srt", kGoodSubRip}}));
}

// Each problem of a run names its real cause, and every name in it stays on its one line.
TEST(ExtractProblems, RunProblemsNameTheirCause) {
  TempFolder t, out;
  t.writeFile("good/draft_content.json", kGoodDraft);
  t.makeFolder("no drafts");
  t.writeFile("nested/outer/inner/draft_content.json", kGoodDraft);
  // A folder name with a line break and an escape sequence. The message must show them as \n and
  // \033, so it stays on one line and no control bytes reach the terminal.
  t.writeFile("odd/bad\nname\x1B[2J/draft_content.json", "");
  t.writeFile("file.txt", "words");
  // A text with a tab and a line break. --show-tracks must show the tab as \t and the line break
  // as a blank, so its columns hold.
  t.writeFile("tabs/draft_content.json",
              R"({"materials":{"texts":[{"content":"a\tb\nc"}]},"tracks":[{},{"segments":[)"
              R"({"target_timerange":{"start":0,"duration":1000000}}]}]})");
  symlink((t.text() + "gone").c_str(), (t.text() + "dangling").c_str());
  const std::string root = t.text(), good = root + "good", file = root + "file.txt",
                    dangling = root + "dangling";
  // No case writes any file. In the nested case, --all reports nested/outer for lacking a draft
  // file, and inner is not read, since out stays empty.
  const struct {
    std::vector<std::string> arguments;
    int exitCode;
    std::string err, out;
  } cases[] = {
      {{"--all", "no-root"}, 1, "no-root: no such folder", ""},
      {{"--list", "no-root"}, 1, "no-root: no such folder", ""},
      {{"--all", root + "no drafts"}, 1, "no drafts in " + root + "no drafts", ""},
      {{"--all", good}, 1, good + " is a draft; leave out --all", ""},
      {{"--all", file}, 1, file + ": is a file, not a folder", ""},
      {{"--list", file}, 1, file + ": is a file, not a folder", ""},
      {{"--all", dangling}, 1, dangling + ": a link to nothing", ""},
      {{"--list", dangling}, 1, dangling + ": a link to nothing", ""},
      {{"--all", root + "nested"},
       1,
       root + "nested/outer: no draft_content.json (nor draft_info.json) in the folder",
       ""},
      {{"--all", root + "odd"},
       1,
       root + "odd/bad\\nname\\033[2J: draft_content.json is empty",
       ""},
      {{good, "--tracks", "99"},
       1,
       good + ": the draft's texts are on no text track; nothing written",
       ""},
      {{"--show-tracks", root + "tabs"},
       0,
       "",
       "track\trows\tcaptions\ttexts\tfirst words\n-\t1\t0\t1\ta\\tb c\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.arguments));
    const ProcessResult run = runExtractProcess(c.arguments, out.path());
    EXPECT_EQ(run.exitCode, c.exitCode);
    EXPECT_EQ(run.err, c.err.empty() ? "" : "talvoren-extract: " + c.err + "\n");
    EXPECT_EQ(run.out, c.out);
    // --show-tracks only prints, and every other case fails before any draft is written.
    EXPECT_TRUE(filesIn(out.path()).empty());
  }
}

TEST(ExtractProblems, ChosenTracksTheDraftDoesNotHave) {
  const auto drafts = corpusDir("drafts");
  if (!drafts) GTEST_SKIP() << "no corpus beside this checkout (../shared/corpus/drafts)";
  TempFolder out;
  // A corpus draft with five text tracks. Asking for 6 and 99 finds neither, and the message
  // repeats the choice as it was given.
  const std::string draft =
      utf8Text(*drafts / "capcut-v155-cc7.9-arabic-uzbek-turkish-five-text-tracks");
  const ProcessResult run = runExtractProcess({draft, "--tracks", "6,99"}, out.path());
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err, "talvoren-extract: " + draft +
                         ": the draft has 5 text tracks, none of them 6,99; nothing written\n");
  EXPECT_TRUE(filesIn(out.path()).empty());
}

// A run's output folder among its drafts is not taken for a broken draft, on the first run or
// any after.
TEST(ExtractProblems, AllSkipsItsOwnOutputFolder) {
  TempFolder root;
  root.writeFile("good/draft_content.json", kGoodDraft);
  // On the second run, subs already holds good.srt. It must be passed over again, not read as a
  // folder without a draft file.
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    const ProcessResult result = runExtractProcess(
        {"--all", root.text(), "--output-dir", root.text() + "subs"}, root.path());
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(filesIn(root.path() / "subs"),
              (std::map<std::string, std::string>{{"good.srt", kGoodSubRip}}));
  }
}

// A draft with a few bytes of another encoding among its UTF-8 is still written, and the run says
// how many bytes were replaced, in which file; a draft without any says nothing.
TEST(ExtractProblems, BytesThatAreNotUtf8AreReplacedAndSaidSo) {
  // Valid JSON whose text holds two bytes that are not UTF-8, between ASCII and a valid three-byte
  // UTF-8 sequence. The draft is still written, with those bytes replaced.
  const std::string gbkAmongUtf8 =
      R"({"materials":{"texts":[{"content":"Hi )"
      "\xC4\xE3 \xE4\xBD\xA0"
      R"("}]},"tracks":[{},)"
      R"({"segments":[{"target_timerange":{"start":0,"duration":1000000}}]}]})";
  const struct {
    const char* name;
    std::string file;
    std::string bytes;
    std::string warning;  // after "talvoren-extract: <folder>: "
  } cases[] = {
      {"two bytes, draft_content.json", "draft_content.json", gbkAmongUtf8,
       "2 bytes that are not UTF-8 were replaced in draft_content.json"},
      {"one byte, draft_info.json", "draft_info.json",
       "{\"materials\":{\"texts\":[{\"content\":\"Hi\x80\"}]}}",
       "1 byte that is not UTF-8 was replaced in draft_info.json"},
      {"none", "draft_content.json", kGoodDraft, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder drafts, out;
    drafts.writeFile("d/" + c.file, c.bytes);
    const std::string draft = utf8Text(drafts.path() / "d");
    const std::string err =
        c.warning.empty() ? "" : "talvoren-extract: " + draft + ": " + c.warning + "\n";
    // The warning must come both when writing and when only listing tracks, each time as exactly
    // one line.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{draft}, {"--show-tracks", draft}}) {
      const ProcessResult run = runExtractProcess(arguments, out.path());
      EXPECT_EQ(run.exitCode, 0);
      EXPECT_EQ(run.err, err);
    }
    // Only d.srt appears, because the --show-tracks run adds no file.
    EXPECT_EQ(TempFolder::namesIn(out.path()), std::vector<std::string>{"d.srt"});
  }
}

// A draft chosen as the output folder is never passed over: it takes the subtitle files, its own
// among them, and its draft file stays as it was.
TEST(ExtractProblems, AllReadsADraftThatIsItsOutputFolder) {
  TempFolder root;
  root.writeFile("good/draft_content.json", kGoodDraft);
  root.writeFile("A/draft_content.json", kGoodDraft);
  const ProcessResult result =
      runExtractProcess({"--all", root.text(), "--output-dir", root.text() + "A"}, root.path());
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.err, "");
  // draft_content.json is compared byte for byte with what was written, so any change the run made
  // to it fails the test.
  EXPECT_EQ(filesIn(root.path() / "A"),
            (std::map<std::string, std::string>{{"A.srt", kGoodSubRip},
                                                {"draft_content.json", kGoodDraft},
                                                {"good.srt", kGoodSubRip}}));
}

TEST(ExtractProblems, ExitCodesForSuccessProblemAndUsage) {
  TempFolder drafts, out;
  drafts.writeFile("good/draft_content.json", kGoodDraft);
  drafts.writeFile("empty/draft_content.json", "{}");
  const std::string good = utf8Text(drafts.path() / "good"),
                    empty = utf8Text(drafts.path() / "empty");
  // Exit 1 when any draft fails, even beside a good one. Exit 2 for usage errors: no operand, an
  // unknown option, -o with two drafts, or zero jobs.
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
  // An unknown format stops the run before draft d is looked at. d does not exist, yet the only
  // message is about the format.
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
  // --help wins even after an operand: d is never read, and nothing goes to standard error.
  const ProcessResult help = runExtractProcess({"d", "--help"}, here.path());
  EXPECT_EQ(help.exitCode, 0);
  // rfind at position 0 checks that the help text starts with the usage line.
  EXPECT_EQ(help.out.rfind("Usage: talvoren-extract", 0), 0u);
  EXPECT_EQ(help.err, "");
  EXPECT_TRUE(filesIn(here.path()).empty());
}

}  // namespace
}  // namespace talvoren::test
