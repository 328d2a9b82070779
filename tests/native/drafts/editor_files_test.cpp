/*
 * Checks which paths count as the editor's own. Draft files are known by their name alone. A
 * Timelines folder counts only when its parent is a draft. A folder is a draft by the files it
 * holds, and a draft's document files are drawn from the root and each listed timeline. Cases that
 * need nothing on disk are plain paths. The rest first build a temporary folder, since their
 * answers depend on what exists there. Each table runs in a loop that prints the failing path.
 */
#include "drafts/editor_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "drafts/draft_timelines.h"
#include "temp_folder.h"

namespace talvoren {
namespace {

// Only the last component matters, in any case and with either separator, and it must be the exact
// name. An added ".srt" or a changed extension fails.
TEST(EditorsOwnFile, DraftFilesByTheirNames) {
  const struct {
    const char* path;
    bool editors;
  } cases[] = {
      {"draft_content.json", true},
      {"A/draft_content.json", true},
      {"D:\\drafts\\A\\DRAFT_INFO.JSON", true},
      {"/home/u/A/draft_meta_info.json", true},
      {"A/draft_content.json.srt", false},
      {"A/draft_content.srt", false},
      {"A/Timelines.srt", false},
      {"Timelines", false},
      {"subs/Demo.srt", false},
      {"", false},
  };
  for (const auto& c : cases) {
    // None of these paths lies in a draft's Timelines folder, so the name test and the ownership
    // test must give the same answer.
    EXPECT_EQ(isNamedAsDraftFile(c.path), c.editors) << c.path;
    EXPECT_EQ(isEditorsOwnFile(c.path), c.editors) << c.path;
  }
}

// Only a draft's own Timelines folder is the editor's: a folder of that name elsewhere is anyone's.
TEST(EditorsOwnFile, TimelinesFoldersOfDraftsAreTheEditors) {
  const test::TempFolder folder;
  // A and B are drafts by their draft files and C by its Timelines/project.json. N holds only a
  // notes file under Timelines, so it is no draft.
  folder.writeFile("A/draft_content.json", "{}");
  folder.writeFile("B/draft_meta_info.json", "{}");
  folder.writeFile("C/Timelines/project.json", "{}");
  folder.writeFile("N/Timelines/notes.txt", "x");
  // The cases join relative names straight onto this text, so they rely on it ending in a
  // separator.
  const std::string root = folder.text();
  const struct {
    std::string path;
    std::optional<std::string> draft;
  } cases[] = {
      {root + "A/Timelines/T1/subs.srt", root + "A"},
      {root + "A/timelines/subs.srt", root + "A"},
      {root + "B/Timelines/subs.srt", root + "B"},
      {root + "C/Timelines/new/subs.srt", root + "C"},
      {root + "A/Timelines", std::nullopt},
      {root + "A/MyTimelines/a.srt", std::nullopt},
      {root + "N/Timelines/a.srt", std::nullopt},
      {root + "Timelines/a.srt", std::nullopt},
      {"timelines/a.srt", std::nullopt},
      {"C:\\x\\timelines\\a.srt", std::nullopt},
  };
  for (const auto& c : cases) {
    // A file inside the folder maps to the draft, in any letter case of "Timelines". The folder
    // path itself, a name merely containing it, and relative paths give nothing.
    EXPECT_EQ(draftOfTimelinesFolder(c.path), c.draft) << c.path;
    // Ownership here follows exactly from finding a draft.
    EXPECT_EQ(isEditorsOwnFile(c.path), c.draft.has_value()) << c.path;
  }
}

// A folder is a draft's by the files it holds: a document to read, or the editor's third file.
TEST(EditorsOwnFile, DraftFoldersByWhatTheyHold) {
  const test::TempFolder folder;
  folder.writeFile("content/draft_content.json", "{}");
  // The ".bak" beside the real info file shows that only the exact name counts.
  folder.writeFile("info/DRAFT_INFO.json.bak", "{}");
  folder.writeFile("info/draft_info.json", "{}");
  // "meta" is a draft but has no document to read. "project" counts on both through its
  // Timelines/project.json. "missing" is never created.
  folder.writeFile("meta/draft_meta_info.json", "{}");
  folder.writeFile("project/Timelines/project.json", "{}");
  folder.writeFile("empty timelines/Timelines/notes.txt", "x");
  folder.writeFile("plain/subs.srt", "x");
  const struct {
    const char* folder;
    bool document, draft;
  } cases[] = {
      {"content", true, true},
      {"info", true, true},
      {"meta", false, true},
      {"project", true, true},
      {"empty timelines", false, false},
      {"plain", false, false},
      {"missing", false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(holdsDraftDocument(folder.text() + c.folder), c.document) << c.folder;
    EXPECT_EQ(isDraftFolder(folder.text() + c.folder), c.draft) << c.folder;
  }
}

// Every file that holds or may hold one of a draft's documents: the root's two, and those of the
// main and every other live timeline, whether they are there or not.
TEST(EditorsOwnFile, ADraftsDocumentFilesAreTheRootsAndEveryTimelines) {
  const test::TempFolder folder;
  // "gone" is listed in project.json but gets no folder below, and it is left out of the expected
  // files.
  folder.writeFile("P/Timelines/project.json",
                   R"({"main_timeline_id": "T1", "timelines": [{"id": "T1"}, {"id": "T2"}, )"
                   R"({"id": "gone"}]})");
  folder.makeFolder("P/Timelines/T1");
  folder.makeFolder("P/Timelines/T2");
  const std::string draft = folder.text() + "P";
  std::vector<std::string> files = draftDocumentFiles(draft);
  // Both lists are sorted, so the order draftDocumentFiles returns is not part of the check.
  std::ranges::sort(files);
  std::vector<std::string> expected;
  for (const char* relative : {"Timelines/T1/draft_content.json", "Timelines/T1/draft_info.json",
                               "Timelines/T2/draft_content.json", "Timelines/T2/draft_info.json",
                               "draft_content.json", "draft_info.json"}) {
    // pathInDraft builds each expected path so that its separators match the function's output.
    expected.push_back(pathInDraft(draft, relative));
  }
  std::ranges::sort(expected);
  EXPECT_EQ(files, expected);
}

}  // namespace
}  // namespace talvoren
