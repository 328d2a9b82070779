// What the extractor never writes over: the editor's own files, files the user may not write, and
// files that a link planted by another user leads to.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "cli_test_support.h"
#include "temp_folder.h"
#include "unprivileged_user.h"

namespace talvoren::test {
namespace {

const char kDraft[] = R"({"materials":{"texts":[{"content":"Hi"}]},"tracks":[{"segments":[)"
                      R"({"target_timerange":{"start":0,"duration":1000000}}]}]})";
const char kThreeTracks[] = "richtext-styles-first-text-tracks";

// Every file below `folder` with its bytes, by its path inside it.
std::map<std::string, std::string> treeOf(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_symlink() || !entry.is_regular_file()) continue;
    files[utf8Text(fs::relative(entry.path(), folder))] = fileText(entry.path());
  }
  return files;
}

std::string editorsOwn(const std::string& output) {
  return output +
         " is the editor's own file (draft_content.json, draft_info.json and "
         "draft_meta_info.json are); not written";
}

std::string inTimelines(const std::string& output, const std::string& draft) {
  return output + " is inside the Timelines folder of the draft " + draft +
         ", which is the editor's; not written";
}

// The drafts' files stay byte for byte whatever output is asked for: by their names, where a link
// leads, or the draft's file itself under another name.
TEST(OutputSafety, TheEditorsOwnFilesAreNeverWritten) {
  const struct {
    const char* what;
    std::vector<std::string> arguments;  // run in the drafts' folder
    std::string subject, cause;
  } cases[] = {
      {"-o onto the draft file of the draft read",
       {"-o", "A/draft_content.json", "A"},
       "A",
       editorsOwn("A/draft_content.json")},
      {"the draft file named twice",
       {"A/draft_content.json", "-o", "A/draft_content.json"},
       "A/draft_content.json",
       editorsOwn("A/draft_content.json")},
      {"-o onto another draft file",
       {"-o", "B/draft_info.json", "A"},
       "A",
       editorsOwn("B/draft_info.json")},
      {"the third draft file, in other letter case",
       {"-o", "A/Draft_Meta_Info.JSON", "A"},
       "A",
       editorsOwn("A/Draft_Meta_Info.JSON")},
      {"inside a Timelines folder",
       {"-o", "A/Timelines/t.srt", "A"},
       "A",
       inTimelines("A/Timelines/t.srt", "A")},
      {"inside a Timelines folder that holds the project file",
       {"-o", "C/Timelines/t.srt", "A"},
       "A",
       inTimelines("C/Timelines/t.srt", "C")},
      {"inside the Timelines folder of a draft of the third file alone",
       {"--output-dir", "D/Timelines", "A"},
       "A",
       inTimelines("D/Timelines/A.srt", "D")},
      {"--output-dir where a draft's output name is a draft file",
       {"--output-dir", "A", "--format", "json", "draft_info"},
       "draft_info",
       editorsOwn("A/draft_info.json")},
      {"a link to a draft file", {"-o", "link.srt", "A"}, "A", editorsOwn("link.srt")},
      {"a hard link to the draft's file",
       {"-o", "hard.srt", "A"},
       "A",
       "hard.srt is the draft's own file A/draft_content.json; not written"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder drafts;
    drafts.writeFile("A/draft_content.json", kDraft);
    drafts.writeFile("A/draft_info.json", kDraft);
    drafts.writeFile("A/draft_meta_info.json", "{}");
    drafts.writeFile("A/Timelines/project.json", "{}");
    drafts.writeFile("B/draft_info.json", kDraft);
    drafts.writeFile("C/Timelines/project.json", "{}");
    drafts.writeFile("D/draft_meta_info.json", "{}");
    drafts.makeFolder("D/Timelines");
    drafts.writeFile("draft_info/draft_content.json", kDraft);
    fs::create_symlink("A/draft_content.json", drafts.path() / "link.srt");
    fs::create_hard_link(drafts.path() / "A/draft_content.json", drafts.path() / "hard.srt");
    const auto before = treeOf(drafts.path());
    const ProcessResult run = runExtractProcess(c.arguments, drafts.path());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "talvoren-extract: " + c.subject + ": " + c.cause + "\n");
    EXPECT_EQ(treeOf(drafts.path()), before);
  }
}

// In a draft folder the extractor makes only subtitle files and replaces only those: the editor's
// other files there stay, and no new .json that the editor could take for the draft is made.
TEST(OutputSafety, InADraftFolderOnlySubtitleFilesAreMadeOrReplaced) {
  const struct {
    const char* what;
    std::vector<std::string> arguments;  // run in the drafts' folder
    std::string cause;                   // "" where it is written
    const char* written;
  } cases[] = {
      {"a file the editor keeps beside the draft",
       {"-o", "A/template-2.tmp", "A"},
       "A/template-2.tmp is a file of the draft folder A and not a subtitle file; not written",
       nullptr},
      {"a new .json in the draft folder",
       {"--output-dir", "A", "--format", "json", "B"},
       "A/B.json would be a new file in the draft folder A, where only subtitle files are made; "
       "not written",
       nullptr},
      {"a new file in a folder inside it",
       {"-o", "A/sub/B.tmp", "B"},
       "A/sub/B.tmp would be a new file in the draft folder A, where only subtitle files are "
       "made; not written",
       nullptr},
      {"a draft folder of the third file alone",
       {"-o", "D/notes.txt.bak", "A"},
       "D/notes.txt.bak would be a new file in the draft folder D, where only subtitle files are "
       "made; not written",
       nullptr},
      {"a subtitle file there, replaced", {"-o", "A/old.srt", "A"}, "", "A/old.srt"},
      {"a new subtitle file there", {"--output-dir", "A/sub", "B"}, "", "A/sub/B.srt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder drafts;
    drafts.writeFile("A/draft_content.json", kDraft);
    drafts.writeFile("A/template-2.tmp", "editor's");
    drafts.writeFile("A/old.srt", "old");
    drafts.makeFolder("A/sub");
    drafts.writeFile("B/draft_content.json", kDraft);
    drafts.writeFile("D/draft_meta_info.json", "{}");
    const auto before = treeOf(drafts.path());
    const ProcessResult run = runExtractProcess(c.arguments, drafts.path());
    if (c.written) {
      EXPECT_EQ(run.exitCode, 0) << run.err;
      EXPECT_TRUE(fileText(drafts.path() / c.written).starts_with("\xEF\xBB\xBF" "1\r\n"));
      continue;
    }
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "talvoren-extract: " + c.arguments.back() + ": " + c.cause + "\n");
    EXPECT_EQ(treeOf(drafts.path()), before);
  }
}

// A timeline's own draft file, linked to under an output's name, is refused as the root's is.
TEST(OutputSafety, AHardLinkToATimelinesFileIsRefused) {
  TempFolder here;
  here.writeFile("P/Timelines/project.json",
                 R"({"main_timeline_id": "T1", "timelines": [{"id": "T1", "name": "a"}, )"
                 R"({"id": "T2", "name": "b"}]})");
  here.writeFile("P/Timelines/T1/draft_content.json", kDraft);
  here.writeFile("P/Timelines/T2/draft_info.json", kDraft);
  fs::create_hard_link(here.path() / "P/Timelines/T1/draft_content.json", here.path() / "main.srt");
  here.makeFolder("out");
  fs::create_hard_link(here.path() / "P/Timelines/T2/draft_info.json", here.path() / "out/P.b.srt");
  const auto before = treeOf(here.path());
  const ProcessResult main = runExtractProcess({"-o", "main.srt", "P"}, here.path());
  EXPECT_EQ(main.exitCode, 1);
  EXPECT_EQ(main.err,
            "talvoren-extract: P: main.srt is the draft's own file "
            "P/Timelines/T1/draft_content.json; not written\n");
  const ProcessResult other =
      runExtractProcess({"--timelines", "--output-dir", "out", "P"}, here.path());
  EXPECT_EQ(other.exitCode, 1);
  EXPECT_EQ(other.err,
            "talvoren-extract: P · b: out/P.b.srt is the draft's own file "
            "P/Timelines/T2/draft_info.json; not written\n");
  std::map<std::string, std::string> expected = before;
  expected["out/P.srt"] = fileText(here.path() / "out/P.srt");
  EXPECT_EQ(treeOf(here.path()), expected);
}

// A folder named Timelines is the editor's only in a draft: anywhere else it takes the files.
TEST(OutputSafety, ATimelinesFolderOutsideADraftIsAnyones) {
  const struct {
    std::vector<std::string> arguments;  // run in a folder of the draft A and of "timelines"
    const char* written;
  } cases[] = {
      {{"-o", "timelines/out.srt", "A"}, "timelines/out.srt"},
      {{"--output-dir", "timelines/subs", "A"}, "timelines/subs/A.srt"},
      {{"-o", "Timelines/out.srt", "A"}, "Timelines/out.srt"},
      {{"-o", "E/Timelines/out.srt", "A"}, "E/Timelines/out.srt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.written);
    TempFolder here;
    here.writeFile("A/draft_content.json", kDraft);
    here.writeFile("E/notes.txt", "not a draft");
    for (const char* folder : {"timelines", "Timelines", "E/Timelines"}) here.makeFolder(folder);
    const ProcessResult run = runExtractProcess(c.arguments, here.path());
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(fs::is_regular_file(here.path() / c.written));
  }
}

// As a user who may not write the file (mode 0444, say), the extractor leaves it as cp would,
// though renaming over it needs only the folder's permission.
TEST(OutputSafety, AFileTheUserMayNotWriteIsLeftAsItIs) {
  const std::optional<UnprivilegedUser> user = unprivilegedUser();
  if (!user) GTEST_SKIP() << "no user without root's rights on this system (nobody)";
  const bool asRoot = geteuid() == 0;
  if (asRoot && !fs::exists("/usr/bin/setpriv")) GTEST_SKIP() << "no setpriv to become nobody";
  TempFolder drafts, here;
  drafts.writeFile("A/draft_content.json", kDraft);
  const std::string draft = utf8Text(drafts.path() / "A");
  here.writeFile("ro.srt", "old");
  here.writeFile("rw.srt", "old");
  ASSERT_EQ(chown(here.path().c_str(), user->uid, user->gid), 0);
  for (const char* name : {"ro.srt", "rw.srt"}) {
    ASSERT_EQ(chown((here.path() / name).c_str(), user->uid, user->gid), 0);
  }
  fs::permissions(here.path() / "ro.srt",
                  fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const auto runAsUser = [&](const std::string& output) {
    std::vector<std::string> arguments{draft, "-o", output};
    if (!asRoot) return runExtractProcess(arguments, here.path());
    arguments.insert(arguments.begin(), {"--reuid=" + std::to_string(user->uid),
                                         "--regid=" + std::to_string(user->gid), "--clear-groups",
                                         TALVOREN_EXTRACT_PATH});
    return runProgram("/usr/bin/setpriv", arguments, here.path());
  };
  const ProcessResult refused = runAsUser("ro.srt");
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_EQ(refused.err,
            "talvoren-extract: " + draft + ": cannot write ro.srt: Permission denied\n");
  EXPECT_EQ(fileText(here.path() / "ro.srt"), "old");
  const ProcessResult written = runAsUser("rw.srt");
  EXPECT_EQ(written.exitCode, 0) << written.err;
  EXPECT_NE(fileText(here.path() / "rw.srt"), "old");
  EXPECT_EQ(TempFolder::namesIn(here.path()), (std::vector<std::string>{"ro.srt", "rw.srt"}));
}

// A link another user planted at an output's name in a shared folder (sticky, writable by all) is
// not followed, even by root: the file outside the folder it names keeps its bytes.
TEST(OutputSafety, ALinkPlantedInASharedFolderIsNotFollowed) {
  const std::optional<UnprivilegedUser> other = unprivilegedUser();
  if (geteuid() != 0 || !other) GTEST_SKIP() << "needs root and a user nobody to plant the link";
  TempFolder drafts, outside;
  drafts.writeFile("A/draft_content.json", kDraft);
  const std::string draft = utf8Text(drafts.path() / "A");
  outside.writeFile("secret", "root's own");
  fs::permissions(outside.path() / "secret", fs::perms::owner_read | fs::perms::owner_write);
  const fs::path shared = outside.makeFolder("shared");
  fs::permissions(shared, fs::perms::all | fs::perms::sticky_bit);
  fs::create_symlink(outside.path() / "secret", shared / "A.srt");
  ASSERT_EQ(lchown((shared / "A.srt").c_str(), other->uid, other->gid), 0);
  const ProcessResult run = runExtractProcess({draft, "--output-dir", "shared"}, outside.path());
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err, "talvoren-extract: " + draft +
                         ": cannot write shared/A.srt: a link another user made in a folder "
                         "shared by all users; not followed\n");
  EXPECT_EQ(fileText(outside.path() / "secret"), "root's own");
  EXPECT_TRUE(fs::is_symlink(shared / "A.srt"));
  // A link of the user's own there is followed, as the system would.
  ASSERT_EQ(lchown((shared / "A.srt").c_str(), 0, 0), 0);
  const ProcessResult own = runExtractProcess({draft, "--output-dir", "shared"}, outside.path());
  EXPECT_EQ(own.exitCode, 0) << own.err;
  EXPECT_NE(fileText(outside.path() / "secret"), "root's own");
}

// With one file per text track, a second draft of the same name is refused naming the files
// it would have written over, and the first draft's files stay.
TEST(OutputSafety, AByTrackClashNamesTheFilesThemselves) {
  TempFolder drafts, out;
  for (const char* root : {"a", "b"}) {
    const fs::path draft = drafts.makeFolder(std::string(root) + "/same");
    fs::copy_file(fs::path(fixturesDir()) / "drafts" / kThreeTracks / "draft_content.json",
                  draft / "draft_content.json");
  }
  const std::string first = utf8Text(drafts.path() / "a/same"),
                    second = utf8Text(drafts.path() / "b/same");
  const ProcessResult run = runExtractProcess(
      {"--by-track", "--tracks", "1,3", first, second, "--output-dir", "subs"}, out.path());
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err, "talvoren-extract: " + second +
                         ": its output files subs/same.track1.srt, subs/same.track3.srt are those "
                         "of " +
                         first + " already; not written\n");
  EXPECT_EQ(TempFolder::namesIn(out.path() / "subs"),
            (std::vector<std::string>{"same.track1.srt", "same.track3.srt"}));
}

}  // namespace
}  // namespace talvoren::test
