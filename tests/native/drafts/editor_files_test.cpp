#include "drafts/editor_files.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "temp_folder.h"

namespace talvoren {
namespace {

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
    EXPECT_EQ(isNamedAsDraftFile(c.path), c.editors) << c.path;
    EXPECT_EQ(isEditorsOwnFile(c.path), c.editors) << c.path;
  }
}

// Only a draft's own Timelines folder is the editor's: a folder of that name elsewhere is anyone's.
TEST(EditorsOwnFile, TimelinesFoldersOfDraftsAreTheEditors) {
  const test::TempFolder folder;
  folder.writeFile("A/draft_content.json", "{}");
  folder.writeFile("B/draft_meta_info.json", "{}");
  folder.writeFile("C/Timelines/project.json", "{}");
  folder.writeFile("N/Timelines/notes.txt", "x");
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
    EXPECT_EQ(draftOfTimelinesFolder(c.path), c.draft) << c.path;
    EXPECT_EQ(isEditorsOwnFile(c.path), c.draft.has_value()) << c.path;
  }
}

}  // namespace
}  // namespace talvoren
