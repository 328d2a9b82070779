/*
 * Checks the bytes talvoren-extract writes for SubRip and plain text: to a file named after the
 * draft folder, to a file named with -o, and to standard output with -o -. Small cases are
 * compared with bytes written out by hand, and fixture and corpus drafts with savedBytes, the
 * program's own output for the same draft. Other tests cover which draft file is read when one is
 * named, that the number of jobs changes neither the files nor the messages, and that file names
 * stay UTF-8 under any locale.
 */
#include <gtest/gtest.h>

#include "cli_test_support.h"
#include "corpus.h"
#include "temp_folder.h"

namespace talvoren::test {
namespace {

// The expected SubRip for positional-plain: a UTF-8 byte-order mark, CR LF line ends, three cues
// of 1.5 seconds each, and no line break after the last text.
const char kPositionalSubRip[] =
    "\xEF\xBB\xBF"
    "1\r\n00:00:00,000 --> 00:00:01,500\r\n第一句\r\n\r\n"
    "2\r\n00:00:01,500 --> 00:00:03,000\r\n第二句\r\n\r\n"
    "3\r\n00:00:03,000 --> 00:00:04,500\r\n第三句";
// The same three texts as plain text, one per line, with the same mark and the same line ends.
const char kPositionalText[] = "\xEF\xBB\xBF第一句\r\n第二句\r\n第三句";

// The bytes of one small draft, checked by hand: mark, CR LF, no final line break.
TEST(ExtractOutput, WritesTheSavedBytesOfASmallDraft) {
  // Without --format the output is SubRip, so the first two cases must give the same file.
  const struct {
    std::vector<std::string> options;
    const char* file;
    const char* bytes;
  } cases[] = {
      {{}, "positional-plain.srt", kPositionalSubRip},
      {{"--format", "srt"}, "positional-plain.srt", kPositionalSubRip},
      {{"--format", "txt"}, "positional-plain.txt", kPositionalText},
  };
  for (const auto& c : cases) {
    TempFolder here;
    std::vector<std::string> arguments = c.options;
    arguments.push_back(fixturesDir() + "/drafts/positional-plain/");
    const ProcessResult run = runExtractProcess(arguments, here.path());
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(filesIn(here.path()), (std::map<std::string, std::string>{{c.file, c.bytes}}));
  }
}

// --unix for pipelines: no byte-order mark, LF after every line, the last too.
TEST(ExtractOutput, UnixTextForPipelines) {
  const struct {
    std::vector<std::string> options;
    const char* bytes;
  } cases[] = {
      {{"--unix"},
       "1\n00:00:00,000 --> 00:00:01,500\n第一句\n\n2\n00:00:01,500 --> 00:00:03,000\n第二句\n\n"
       "3\n00:00:03,000 --> 00:00:04,500\n第三句\n"},
      {{"--unix", "--format", "txt"}, "第一句\n第二句\n第三句\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.options));
    TempFolder here;
    std::vector<std::string> arguments = c.options;
    // "-o -" sends the bytes to standard output. The same arguments are then run again without
    // these two, so both ways of writing are checked to give identical bytes.
    arguments.insert(arguments.end(),
                     {fixturesDir() + "/drafts/positional-plain", "-o", "-"});
    const ProcessResult run = runExtractProcess(arguments, here.path());
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, c.bytes);
    // Drops "-o" and "-" from the end, so the second run writes the draft's default file into
    // here.
    arguments.resize(arguments.size() - 2);
    const ProcessResult toFile = runExtractProcess(arguments, here.path());
    EXPECT_EQ(toFile.exitCode, 0) << toFile.err;
    // The folder had no file before this run, so its first file is the one just written.
    EXPECT_EQ(filesIn(here.path()).begin()->second, c.bytes);
  }
}

// A draft's own file on the command line is read as named; the output is named after its folder.
TEST(ExtractOutput, ADraftFileOnTheCommandLineIsReadAsNamed) {
  const std::string content = R"({"materials":{"texts":[{"content":"from content"}]}})";
  const std::string info = R"({"materials":{"texts":[{"content":"from info"}]}})";
  // The SubRip of a draft with one text and no tracks: its one cue starts and ends at zero.
  const auto subRipOf = [](const std::string& words) {
    return "\xEF\xBB\xBF" "1\r\n00:00:00,000 --> 00:00:00,000\r\n" + words;
  };
  // Naming draft_info.json reads that file even when draft_content.json lies beside it. The output
  // takes the folder's name, not the file's.
  const struct {
    const char* what;
    std::string operand;  // in the drafts' folder
    std::string file;     // written into the run's folder
    std::string bytes;
  } cases[] = {
      {"draft_content.json", "草稿/draft_content.json", "草稿.srt", subRipOf("from content")},
      {"draft_info.json beside draft_content.json", "草稿/draft_info.json", "草稿.srt",
       subRipOf("from info")},
      {"draft_info.json alone", "info only/draft_info.json", "info only.srt",
       subRipOf("from info")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder drafts, here;
    drafts.writeFile("草稿/draft_content.json", content);
    drafts.writeFile("草稿/draft_info.json", info);
    drafts.writeFile("info only/draft_info.json", info);
    const ProcessResult run = runExtractProcess({drafts.text() + c.operand}, here.path());
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(filesIn(here.path()), (std::map<std::string, std::string>{{c.file, c.bytes}}));
  }
  // Named without a folder, from inside the draft's folder.
  TempFolder drafts;
  const fs::path draft = drafts.makeFolder("here");
  drafts.writeFile("here/draft_content.json", content);
  // The operand is a bare file name and the working folder is the draft's own, so the output name
  // must come from the resolved folder: here.srt.
  const ProcessResult run = runExtractProcess({"draft_content.json"}, draft);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(fileText(draft / "here.srt"), subRipOf("from content"));
}

// Runs --all on a root and checks that every draft with rows got exactly the program's bytes and
// that no other file appeared.
void expectSameAsSave(const fs::path& root, const std::string& extension) {
  TempFolder out;
  const ProcessResult run = runExtractProcess(
      {"--all", utf8Text(root), "--output-dir", out.text(), "--format", extension}, out.path());
  std::map<std::string, std::string> expected;
  std::string expectedErrors;
  for (const auto& draft : fs::directory_iterator(root)) {
    if (!draft.is_directory()) continue;
    // savedBytes is empty for a draft without rows, and such a draft expects no file.
    const std::string bytes = savedBytes(draft.path(), extension == "txt");
    if (!bytes.empty()) expected[utf8Text(draft.path().filename()) + "." + extension] = bytes;
  }
  const auto written = filesIn(out.path());
  EXPECT_EQ(written.size(), expected.size());
  for (const auto& [name, bytes] : expected) {
    ASSERT_TRUE(written.count(name)) << name;
    EXPECT_TRUE(written.at(name) == bytes) << name << " differs from the program's Save";
  }
  // If any folder under the root got no expected file, the run has reported a problem, so the exit
  // code must be 1; otherwise it must be 0.
  const bool anyWithout =
      expected.size() < static_cast<std::size_t>(std::count_if(
                            fs::directory_iterator(root), fs::directory_iterator(),
                            [](const auto& e) { return e.is_directory(); }));
  EXPECT_EQ(run.exitCode, anyWithout ? 1 : 0) << run.err;
}

TEST(ExtractOutput, FixtureDraftsGiveTheProgramsBytes) {
  for (const char* extension : {"srt", "txt"}) {
    SCOPED_TRACE(extension);
    expectSameAsSave(fs::path(fixturesDir()) / "drafts", extension);
  }
}

TEST(ExtractOutput, CorpusDraftsGiveTheProgramsBytes) {
  const auto drafts = corpusDir("drafts");
  // The corpus lies outside this checkout, so the test is skipped, not failed, where the corpus is
  // absent.
  if (!drafts) GTEST_SKIP() << "no corpus beside this checkout (../shared/corpus/drafts)";
  for (const char* extension : {"srt", "txt"}) {
    SCOPED_TRACE(extension);
    expectSameAsSave(*drafts, extension);
  }
}

TEST(ExtractOutput, StandardOutputGetsTheFileBytesAndNoFileIsWritten) {
  for (const bool plainText : {false, true}) {
    TempFolder here;
    const std::string draft = fixturesDir() + "/drafts/richtext-empty-video-track";
    std::vector<std::string> arguments{"-o", "-", draft};
    if (plainText) arguments.insert(arguments.begin(), {"--format", "txt"});
    const ProcessResult run = runExtractProcess(arguments, here.path());
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, savedBytes(draft, plainText));
    // Guards against a draft whose saved bytes are empty, which would let the comparison above
    // pass with no output at all.
    EXPECT_FALSE(run.out.empty());
    EXPECT_TRUE(filesIn(here.path()).empty());
  }
}

TEST(ExtractOutput, DashOWritesTheNamedFile) {
  TempFolder here;
  const std::string draft = fixturesDir() + "/drafts/text-tracks-5-and-6";
  const ProcessResult run = runExtractProcess({draft, "-o", "字幕 1.srt"}, here.path());
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(filesIn(here.path()),
            (std::map<std::string, std::string>{{"字幕 1.srt", savedBytes(draft, false)}}));
}

// A batch with good and bad drafts, in an order that is not the folders' order: files and
// messages must not depend on how many drafts are read at once.
TEST(ExtractOutput, AnyNumberOfJobsGivesTheSameFilesAndMessages) {
  TempFolder drafts;
  std::vector<std::string> operands;
  for (const auto& fixture : fs::directory_iterator(fs::path(fixturesDir()) / "drafts")) {
    operands.push_back(utf8Text(fixture.path()));
  }
  drafts.writeFile("broken/draft_content.json", "{\"materials\": [");
  drafts.writeFile("empty/draft_content.json", "{}");
  // The broken draft goes third and the missing one first, so the operands are not in the folders'
  // order.
  operands.insert(operands.begin() + 2, utf8Text(drafts.path() / "broken"));
  operands.push_back(utf8Text(drafts.path() / "empty"));
  operands.insert(operands.begin(), utf8Text(drafts.path() / "missing"));
  // One job, four (-j4 as getopt reads it), and far more than there are drafts or processors.
  const std::vector<std::string> jobOptions[] = {{"--jobs", "1"}, {"-j4"}, {"--jobs", "100000"}};
  // Each job count runs on the same operands into its own output folder, and each result is
  // compared with the single-job run.
  ProcessResult runs[3];
  std::map<std::string, std::string> files[3];
  for (int i = 0; i < 3; ++i) {
    TempFolder out;
    std::vector<std::string> arguments = jobOptions[i];
    arguments.insert(arguments.end(), {"--output-dir", out.text()});
    arguments.insert(arguments.end(), operands.begin(), operands.end());
    runs[i] = runExtractProcess(arguments, out.path());
    files[i] = filesIn(out.path());
  }
  for (int i = 1; i < 3; ++i) {
    SCOPED_TRACE(jobOptions[i].back());
    EXPECT_EQ(runs[i].exitCode, 1);
    EXPECT_EQ(runs[0].err, runs[i].err);
    EXPECT_EQ(files[0], files[i]);
  }
  EXPECT_EQ(runs[0].exitCode, 1);
  // The test expects every fixture draft to be written, while the missing, broken and empty drafts
  // give no file: three fewer files than operands.
  EXPECT_EQ(files[0].size(), operands.size() - 3);
  // Messages come in the order of the operands.
  const std::size_t missing = runs[0].err.find("/missing: "),
                    broken = runs[0].err.find("/broken: "), empty = runs[0].err.find("/empty: ");
  EXPECT_LT(missing, broken);
  EXPECT_LT(broken, empty);
  EXPECT_NE(empty, std::string::npos);
}

// File names and contents are UTF-8 bytes whatever the locale says.
TEST(ExtractOutput, ChineseNamesSurviveEveryLocale) {
  // C and POSIX offer no UTF-8, and GB18030 is another encoding. Every run must still give the
  // same UTF-8 file name and the same bytes.
  for (const char* locale : {"C", "POSIX", "zh_CN.GB18030", "C.UTF-8"}) {
    SCOPED_TRACE(locale);
    TempFolder drafts, out;
    const fs::path draft = drafts.makeFolder("草稿 😀");
    fs::copy_file(fs::path(fixturesDir()) / "drafts/positional-plain/draft_content.json",
                  draft / "draft_content.json");
    const ProcessResult run =
        runExtractProcess({utf8Text(draft), "--output-dir", out.text()}, out.path(),
                          {std::string("LC_ALL=") + locale, std::string("LANG=") + locale});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(filesIn(out.path()),
              (std::map<std::string, std::string>{{"草稿 😀.srt", kPositionalSubRip}}));
  }
}

}  // namespace
}  // namespace talvoren::test
