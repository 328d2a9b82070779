/*
 * Tests the extractor's --list mode by running the real program from a temporary working folder
 * and checking its exit code, standard output and standard error. The first test builds the
 * expected "name TAB full path" lines from listDraftFolders, in the order it returns them, and
 * requires the program to print exactly those for every way of writing the root. The other tests
 * check that control characters in names come out as C escapes, and that a root which is a draft,
 * or holds no sub-folders, gets one error line whose hint differs between --list and --all.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "cli_test_support.h"
#include "drafts/draft_folders.h"
#include "temp_folder.h"

namespace talvoren::test {
namespace {

// Splits on '\n' only and sorts, so two listings compare as sets of lines whatever their order;
// text after the last break is never pushed, only flagged below.
std::vector<std::string> sortedLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(text.substr(start, end - start));
  }
  // For "a\nb" the loop stops with start 2 against size 3, so a missing final break fails here.
  EXPECT_EQ(start, text.size()) << "the last line has no line break";
  std::sort(lines.begin(), lines.end());
  return lines;
}

// Sub-folders only, Chinese and other names as they are, files left out; in the order the system
// gives them, whichever way the root is written.
TEST(ListDrafts, ListsEachSubFolderAsNameTabFullPath) {
  TempFolder root, here;
  // ".hidden" and "no-draft-file" are expected in the listing too: every sub-folder is listed,
  // draft file or not.
  for (const char* name : {"草稿一", "Draft 2", ".hidden", "emoji 😀", "no-draft-file"}) {
    root.makeFolder(name);
  }
  root.writeFile("草稿一/draft_content.json", "{}");
  root.writeFile("a file.json", "{}");
  root.writeFile("文件.txt", "x");
  // The nested folder must not appear, so only the root's own sub-folders count.
  root.makeFolder("Draft 2/nested");
  const std::string full = root.text();
  std::string systemOrder;
  for (const auto& folder : listDraftFolders(full)) {
    systemOrder += folder.name + "\t" + full + folder.name + "\n";
  }
  // The sorted check proves which lines appear; the exact comparison below also pins the order to
  // listDraftFolders'.
  EXPECT_EQ(sortedLines(systemOrder),
            (std::vector<std::string>{
                ".hidden\t" + full + ".hidden", "Draft 2\t" + full + "Draft 2",
                "emoji 😀\t" + full + "emoji 😀", "no-draft-file\t" + full + "no-draft-file",
                "草稿一\t" + full + "草稿一"}));
  const fs::path relative = fs::relative(root.path(), here.path());
  // Absolute and relative to the working folder, each with and without a trailing slash; all five
  // must print the same full paths.
  for (const std::string& written :
       {utf8Text(root.path()), full, full + "/", utf8Text(relative), utf8Text(relative) + "/"}) {
    SCOPED_TRACE(written);
    const ProcessResult run = runExtractProcess({"--list", written}, here.path());
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, systemOrder);
  }
}

// Every line stays "name TAB path" whatever the names hold.
TEST(ListDrafts, TabsLineBreaksAndControlsAreWrittenAsCEscapes) {
  const struct {
    const char* name;
    const char* written;
  } cases[] = {
      {"tab\there", "tab\\there"},
      {"line\nbreak", "line\\nbreak"},
      {"return\rhere", "return\\rhere"},
      {"back\\slash\\t", "back\\\\slash\\\\t"},
      {"escape\x1B[31m", "escape\\033[31m"},
      {"草稿 😀", "草稿 😀"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.written);
    TempFolder root, here;
    root.makeFolder(c.name);
    const ProcessResult run = runExtractProcess({"--list", root.text()}, here.path());
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, std::string(c.written) + "\t" + root.text() + c.written + "\n");
  }
}

// A folder that is a draft, or holds none, is said to be so as --all says it, never listed as
// nothing.
TEST(ListDrafts, ADraftOrAFolderWithoutDraftsIsSaidToBeSo) {
  const struct {
    const char* name;
    std::function<void(const TempFolder&)> make;
    std::string said;      // after "talvoren-extract: ROOT"
    std::string listHint;  // after that, where --list says other than --all
    std::string allHint;
  } cases[] = {
      {"only a file", [](const TempFolder& t) { t.writeFile("only-a-file", "x"); }, "", "", ""},
      {"a draft", [](const TempFolder& t) { t.writeFile("draft_content.json", "{}"); },
       " is a draft", "; list the folder that holds it", "; leave out --all"},
      {"a project of timelines",
       [](const TempFolder& t) { t.writeFile("Timelines/project.json", "{}"); }, " is a draft",
       "; list the folder that holds it", "; leave out --all"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder root, here;
    c.make(root);
    const std::string folder = utf8Text(root.path());
    const std::string line =
        "talvoren-extract: " + (c.said.empty() ? "no drafts in " + folder : folder + c.said);
    // The folder goes before --list here and after --all below, so both argument orders are
    // exercised.
    const ProcessResult list = runExtractProcess({folder, "--list"}, here.path());
    EXPECT_EQ(list.exitCode, 1);
    EXPECT_EQ(list.out, "");
    EXPECT_EQ(list.err, line + c.listHint + "\n");
    const ProcessResult all = runExtractProcess({"--all", folder}, here.path());
    EXPECT_EQ(all.exitCode, 1);
    EXPECT_EQ(all.err, line + c.allHint + "\n");
  }
}

}  // namespace
}  // namespace talvoren::test
