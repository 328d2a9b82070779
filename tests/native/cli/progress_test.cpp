#include <gtest/gtest.h>

#include "cli_test_support.h"
#include "temp_folder.h"

namespace talvoren::test {
namespace {

const char kGoodDraft[] = R"({"materials":{"texts":[{"content":"Hi"}]}})";

std::string blanks(const std::string& text) {
  return "\r" + std::string(text.size(), ' ') + "\r";
}

// A batch on a terminal counts its drafts on one line; a problem line first blanks it, and the
// run ends with the line blanked. (The terminal shows each line break as CR LF.)
TEST(Progress, ABatchOnATerminalCountsDraftsOnOneLine) {
  TempFolder drafts, out;
  drafts.writeFile("a/draft_content.json", kGoodDraft);
  drafts.writeFile("b/draft_content.json", kGoodDraft);
  const std::string missing = utf8Text(drafts.path() / "missing");
  const ProcessResult run = runExtractProcess(
      {"--jobs", "2", utf8Text(drafts.path() / "a"), utf8Text(drafts.path() / "b"), missing},
      out.path(), {}, true);
  EXPECT_EQ(run.exitCode, 1);
  const std::string one = "talvoren-extract: 1/3 drafts", two = "talvoren-extract: 2/3 drafts";
  EXPECT_EQ(run.err, "\r" + one + "\r" + two + blanks(two) + "talvoren-extract: " + missing +
                         ": no such folder\r\n" + "\rtalvoren-extract: 3/3 drafts" +
                         blanks("talvoren-extract: 3/3 drafts"));
  EXPECT_EQ(filesIn(out.path()).size(), 2u);
}

TEST(Progress, NoProgressForOneDraftOrWithoutATerminal) {
  TempFolder drafts, out;
  drafts.writeFile("a/draft_content.json", kGoodDraft);
  drafts.writeFile("b/draft_content.json", kGoodDraft);
  const std::string a = utf8Text(drafts.path() / "a"), b = utf8Text(drafts.path() / "b");
  EXPECT_EQ(runExtractProcess({a}, out.path(), {}, true).err, "");
  EXPECT_EQ(runExtractProcess({a, b}, out.path(), {}, false).err, "");
}

}  // namespace
}  // namespace talvoren::test
