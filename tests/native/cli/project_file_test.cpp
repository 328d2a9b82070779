// The extractor on projects of timelines that the editor seldom writes: a Timelines/project.json
// that is not a regular file or is broken, timelines of odd or clashing names.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>

#include "cli_test_support.h"
#include "temp_folder.h"

namespace talvoren::test {
namespace {

const char kGoodDraft[] = R"({"materials":{"texts":[{"content":"Hi"}]},"tracks":[{},{"segments":[)"
                          R"({"target_timerange":{"start":0,"duration":1000000}}]}]})";

struct OddProjectFile {
  const char* name;
  std::function<void(const TempFolder&, const std::string& file)> make;
};

// A FIFO with no writer would keep a reader that opens it waiting for ever.
const OddProjectFile kNotRegularFiles[] = {
    {"a FIFO", [](const TempFolder&, const std::string& file) { mkfifo(file.c_str(), 0600); }},
    {"a link to a FIFO",
     [](const TempFolder& t, const std::string& file) {
       mkfifo((t.text() + "fifo").c_str(), 0600);
       symlink((t.text() + "fifo").c_str(), file.c_str());
     }},
};

// Each way the extractor reads a draft goes past the project file to the root's draft file.
TEST(OddProjectFiles, AFileThatIsNotRegularIsRefusedWithoutWaiting) {
  for (const OddProjectFile& c : kNotRegularFiles) {
    SCOPED_TRACE(c.name);
    TempFolder drafts, out;
    drafts.writeFile("d/draft_content.json", kGoodDraft);
    drafts.makeFolder("d/Timelines");
    c.make(drafts, drafts.text() + "d/Timelines/project.json");
    const std::string draft = utf8Text(drafts.path() / "d");

    const ProcessResult toOutput = runExtractProcess({"-o", "-", draft}, out.path());
    EXPECT_EQ(toOutput.exitCode, 0);
    EXPECT_NE(toOutput.out.find("Hi"), std::string::npos) << toOutput.out;

    const ProcessResult tracks = runExtractProcess({"--show-tracks", draft}, out.path());
    EXPECT_EQ(tracks.exitCode, 0);
    EXPECT_NE(tracks.out.find("\tHi\n"), std::string::npos) << tracks.out;

    const ProcessResult list = runExtractProcess({"--list", drafts.text()}, out.path());
    EXPECT_EQ(list.exitCode, 0);
    EXPECT_NE(list.out.find("d\t" + drafts.text() + "d\n"), std::string::npos) << list.out;

    const ProcessResult all = runExtractProcess({"--all", drafts.text()}, out.path());
    EXPECT_EQ(all.exitCode, 0);
    EXPECT_EQ(TempFolder::namesIn(out.path()), std::vector<std::string>{"d.srt"});
  }
}

// A broken project file leaves the root's draft file to read, which the editor may not have kept up
// to date: the run goes on, and says so.
TEST(OddProjectFiles, ABrokenFileIsNamedWithItsCauseAndTheFileReadInstead) {
  const auto written = [](std::string text) {
    return [text](const TempFolder&, const std::string& file) {
      std::ofstream(file, std::ios::binary) << text;
    };
  };
  const struct {
    OddProjectFile file;
    std::string cause;  // after "Timelines/project.json" or "cannot read Timelines/project.json"
  } cases[] = {
      {{"one brace short", written(R"({"id": "T1", "timelines": [{"id": "T1", "name": "a"}])")},
       "Timelines/project.json is not JSON (line 1, column 54: expected ',' or '}' after a "
       "member)"},
      {{"over the size limit", written(std::string(1 << 20, ' ') + "{}")},
       "cannot read Timelines/project.json: too large (1048578 bytes; at most 1048576 can be "
       "read)"},
      {{"UTF-16", written(std::string("\xFF\xFE{\0}\0", 6))},
       "Timelines/project.json is not UTF-8 text"},
      {{"an array", written(R"(["T1"])")},
       "Timelines/project.json is not a project file (its top-level value is not an object)"},
      {{"a link to /dev/zero",
        [](const TempFolder&, const std::string& file) { symlink("/dev/zero", file.c_str()); }},
       "cannot read Timelines/project.json: not a regular file (a device)"},
      {kNotRegularFiles[0], "cannot read Timelines/project.json: not a regular file (a FIFO)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file.name);
    TempFolder drafts, out;
    drafts.writeFile("d/draft_content.json", kGoodDraft);
    drafts.makeFolder("d/Timelines");
    c.file.make(drafts, drafts.text() + "d/Timelines/project.json");
    const std::string draft = utf8Text(drafts.path() / "d");
    const std::string warning = "talvoren-extract: " + draft + ": " + c.cause +
                                "; read draft_content.json, which may be older\n";
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{draft}, {"--show-tracks", draft}}) {
      const ProcessResult run = runExtractProcess(arguments, out.path());
      EXPECT_EQ(run.exitCode, 0);
      EXPECT_EQ(run.err, warning);
    }
    EXPECT_EQ(TempFolder::namesIn(out.path()), std::vector<std::string>{"d.srt"});
  }
}

// A timeline's name stays one field of its line, and sends the terminal nothing.
TEST(OddProjectFiles, TimelineNamesAreShownEscaped) {
  TempFolder drafts, here;
  drafts.writeFile("d/Timelines/project.json",
                   R"({"main_timeline_id": "T1", "timelines": [{"id": "T1", "name": "a\nb"}, )"
                   R"({"id": "T2", "name": "\u001b[31mred\tc"}]})");
  drafts.writeFile("d/Timelines/T1/draft_content.json", kGoodDraft);
  drafts.writeFile("d/Timelines/T2/draft_content.json", kGoodDraft);
  const ProcessResult run =
      runExtractProcess({"--show-tracks", utf8Text(drafts.path() / "d")}, here.path());
  EXPECT_EQ(run.exitCode, 0);
  const std::string tracks = "track\trows\tcaptions\ttexts\tfirst words\n-\t1\t0\t1\tHi\n";
  EXPECT_EQ(run.out, "timeline\ta\\nb\n" + tracks + "\ntimeline\t\\033[31mred\\tc\n" + tracks);
}

// Each live timeline gets a file of its own, whatever names the timelines and the draft have.
TEST(OddProjectFiles, EachTimelineIsWrittenToAFileOfItsOwn) {
  std::string draft, timeline;
  for (int k = 0; k < 70; ++k) draft += "草";
  for (int k = 0; k < 25; ++k) timeline += "时";
  const struct {
    std::vector<std::string> names;  // of the timelines after the main one
    std::vector<std::string> files;  // without the main timeline's
  } cases[] = {
      {{"3", ""}, {".3.srt", ".3 (3).srt"}},
      {{"x", "x (4)", "x"}, {".x.srt", ".x (4).srt", ".x (5).srt"}},
      {{timeline}, {"." + timeline.substr(0, 30) + ".srt"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.names.front());
    TempFolder drafts, out;
    std::string list = R"({"id": "T1", "name": "main"})";
    std::vector<std::string> expected{draft + ".srt"};
    for (std::size_t k = 0; k < c.names.size(); ++k) {
      const std::string id = "T" + std::to_string(k + 2);
      list += R"(, {"id": ")" + id + R"(", "name": ")" + c.names[k] + "\"}";
      drafts.writeFile(draft + "/Timelines/" + id + "/draft_content.json", kGoodDraft);
      expected.push_back(draft + c.files[k]);
    }
    drafts.writeFile(draft + "/Timelines/T1/draft_content.json", kGoodDraft);
    drafts.writeFile(draft + "/Timelines/project.json",
                     R"({"main_timeline_id": "T1", "timelines": [)" + list + "]}");
    const ProcessResult run = runExtractProcess(
        {"--timelines", "--output-dir", out.text(), utf8Text(drafts.path() / utf8Path(draft))},
        out.path());
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(TempFolder::namesIn(out.path()), expected);
  }
}

}  // namespace
}  // namespace talvoren::test
