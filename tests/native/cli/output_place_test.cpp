// Where the extractor's files go: made folders, and no temporary file left by an interrupted run.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "cli_test_support.h"
#include "extractor.h"
#include "platform/file_write.h"
#include "temp_folder.h"

namespace talvoren::test {
namespace {

const char kDraft[] = R"({"materials":{"texts":[{"content":"Hi"}]},"tracks":[{"segments":[)"
                      R"({"target_timerange":{"start":0,"duration":1000000}}]}]})";

std::vector<std::string> hiddenTemporaries(const fs::path& folder) {
  std::vector<std::string> found;
  for (const std::string& name : TempFolder::namesIn(folder)) {
    if (name.rfind(".talvoren-", 0) == 0) found.push_back(name);
  }
  return found;
}

TEST(OutputPlace, OutputFolderIsMadeWithItsParentsOrSaysWhatStandsThere) {
  const struct {
    const char* what;
    std::string outputFolder;  // in the run's folder
    std::string err;           // after "talvoren-extract: <output folder>: "; "" for success
  } cases[] = {
      {"one new folder", "字幕", ""},
      {"new folders inside new folders", "a/b/字幕/", ""},
      {"a folder that exists", ".", ""},
      {"a file stands there", "file", "is a file, not a folder"},
      {"a file stands on the way", "file/inside", "cannot make the folder: Not a directory"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder drafts, here;
    drafts.writeFile("d/draft_content.json", kDraft);
    here.writeFile("file", "x");
    const ProcessResult run = runExtractProcess(
        {utf8Text(drafts.path() / "d"), "--output-dir", c.outputFolder}, here.path());
    if (c.err.empty()) {
      EXPECT_EQ(run.exitCode, 0);
      EXPECT_EQ(run.err, "");
      EXPECT_TRUE(fs::is_regular_file(here.path() / utf8Path(c.outputFolder) / "d.srt"));
    } else {
      EXPECT_EQ(run.exitCode, 1);
      EXPECT_EQ(run.err, "talvoren-extract: " + c.outputFolder + ": " + c.err + "\n");
      EXPECT_EQ(fileText(here.path() / "file"), "x");
    }
  }
}

// The link stays a link and its file gets the bytes, with its rights; the 250-byte name of a
// draft's output file has room for the temporary file beside it.
TEST(OutputPlace, DashOOntoALinkAndALongNameAreWrittenAsMeant) {
  TempFolder drafts, here;
  std::string longName;
  for (int i = 0; i < 83; ++i) longName += "字";  // 249 bytes; 253 with ".srt"
  drafts.writeFile(longName + "/draft_content.json", kDraft);
  drafts.writeFile("d/draft_content.json", kDraft);
  here.writeFile("real.srt", "old");
  fs::permissions(here.path() / "real.srt", fs::perms::owner_read | fs::perms::owner_write);
  fs::create_symlink("real.srt", here.path() / "link.srt");
  const ProcessResult toLink =
      runExtractProcess({utf8Text(drafts.path() / "d"), "-o", "link.srt"}, here.path());
  EXPECT_EQ(toLink.exitCode, 0) << toLink.err;
  EXPECT_TRUE(fs::is_symlink(here.path() / "link.srt"));
  EXPECT_NE(fileText(here.path() / "real.srt"), "old");
  EXPECT_EQ(fs::status(here.path() / "real.srt").permissions(),
            fs::perms::owner_read | fs::perms::owner_write);
  const ProcessResult longOne =
      runExtractProcess({utf8Text(drafts.path() / utf8Path(longName))}, here.path());
  EXPECT_EQ(longOne.exitCode, 0) << longOne.err;
  EXPECT_TRUE(fs::is_regular_file(here.path() / utf8Path(longName + ".srt")));
  EXPECT_TRUE(hiddenTemporaries(here.path()).empty());
}

// The probe of the run below: says that a temporary file exists, then waits for the signal.
int temporaryMadeSignal = -1;
void sayMadeAndWait(const char*) {
  const char made = 'm';
  if (write(temporaryMadeSignal, &made, 1) != 1) _exit(125);
  while (true) pause();
}

// A batch stopped while it writes a file leaves no temporary file, and ends as the signal ends a
// process. The run is this test's own child, stopped by the seam while the file is half made.
TEST(OutputPlace, AnInterruptedBatchLeavesNoTemporaryFile) {
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    for (const char* jobs : {"1", "4"}) {
      SCOPED_TRACE(testing::Message() << strsignal(signal) << ", " << jobs << " jobs");
      TempFolder drafts, out;
      for (int i = 0; i < 8; ++i) drafts.writeFile("d" + std::to_string(i) + "/draft_content.json", kDraft);
      int made[2];
      ASSERT_EQ(pipe(made), 0);
      const pid_t child = fork();
      if (child == 0) {
        close(made[0]);
        temporaryMadeSignal = made[1];
        setTemporaryFileProbe(sayMadeAndWait);
        const std::vector<std::string> arguments{"--all", drafts.text(), "--jobs", jobs,
                                                 "--output-dir", out.text()};
        cli::runExtractor(arguments);
        _exit(0);  // the probe never lets it get here
      }
      close(made[1]);
      char byte = 0;
      ASSERT_EQ(read(made[0], &byte, 1), 1) << "the run ended before it made a file";
      close(made[0]);
      EXPECT_EQ(hiddenTemporaries(out.path()).size(), 1u) << "no temporary file to remove";
      kill(child, signal);
      int status = 0;
      ASSERT_EQ(waitpid(child, &status, 0), child);
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
      EXPECT_EQ(hiddenTemporaries(out.path()), std::vector<std::string>{});
    }
  }
}

}  // namespace
}  // namespace talvoren::test
