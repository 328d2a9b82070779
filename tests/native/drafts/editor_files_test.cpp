#include "drafts/editor_files.h"

#include <gtest/gtest.h>

namespace talvoren {
namespace {

TEST(EditorsOwnFile, DraftFilesAndTimelinesAreTheEditors) {
  const struct {
    const char* path;
    bool editors;
  } cases[] = {
      {"draft_content.json", true},
      {"A/draft_content.json", true},
      {"D:\\drafts\\A\\DRAFT_INFO.JSON", true},
      {"/home/u/A/draft_meta_info.json", true},
      {"A/Timelines/T1/subs.srt", true},
      {"C:\\x\\timelines\\a.srt", true},
      {"Timelines/a.srt", true},
      {"A/draft_content.json.srt", false},
      {"A/draft_content.srt", false},
      {"A/MyTimelines/a.srt", false},
      {"A/Timelines.srt", false},
      {"Timelines", false},
      {"subs/Demo.srt", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(isEditorsOwnFile(c.path), c.editors) << c.path;
}

}  // namespace
}  // namespace talvoren
