#include "export/edited_files.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "export/draft_save.h"
#include "export/export_text.h"
#include "file_times_set.h"
#include "platform/file_bytes.h"
#include "row_fixture.h"
#include "temp_folder.h"

namespace talvoren {
namespace {

constexpr int64_t kDraftTime = 1700000000;
const std::string kWritten = "the bytes a save would write";
const std::string kEdited = "the user's corrections";

// A draft file and, beside it, the file a save would replace, each with the time given.
struct Scene {
  test::TempFolder folder;
  std::string draft = folder.writeFile("draft_content.json", "{}").string();
  std::string output = folder.text() + "Demo.srt";
  TableWrites writes;

  void put(const std::string& bytes, int64_t time) {
    folder.writeFile("Demo.srt", bytes);
    ASSERT_TRUE(test::setLastWrite(output, time));
  }
};

TEST(EditedFiles, AnUnaskedSaveReplacesOnlyWhatLosesNothing) {
  const struct {
    const char* label;
    std::optional<std::string> existing;    // nullopt: no file
    int64_t fileTime;                       // relative to the draft's
    std::optional<std::string> tableWrote;  // what this table last wrote there, if anything
    bool draftThere;
    bool mayReplace;
  } cases[] = {
      {"no file yet", std::nullopt, 0, std::nullopt, true, true},
      {"holds what would be written", kWritten, +60, std::nullopt, true, true},
      {"older than the draft: the draft changed since", kEdited, -1, std::nullopt, true, true},
      {"newer than the draft: the user's edits", kEdited, +60, std::nullopt, true, false},
      {"the same second as the draft is not older", kEdited, 0, std::nullopt, true, false},
      {"last written from this table", kEdited, +60, kEdited, true, true},
      {"changed since this table wrote it", kEdited, +60, std::string("earlier"), true, false},
      {"a draft that is gone is never newer", kEdited, -60, std::nullopt, false, false},
  };
  for (const auto& c : cases) {
    Scene scene;
    ASSERT_TRUE(test::setLastWrite(scene.draft, kDraftTime));
    if (c.existing) scene.put(*c.existing, kDraftTime + c.fileTime);
    if (c.tableWrote) scene.writes.noteWritten(scene.output, *c.tableWrote);
    if (!c.draftThere) std::filesystem::remove(scene.draft);
    const SaveOrigin unasked{true, scene.draft, &scene.writes};
    EXPECT_EQ(saveMayReplace(scene.output, kWritten, unasked), c.mayReplace) << c.label;
    const SaveOrigin asked{false, scene.draft, &scene.writes};
    EXPECT_TRUE(saveMayReplace(scene.output, kWritten, asked)) << c.label << ": asked for";
  }
}

TEST(EditedFiles, ANewTableHasNoFilesOfItsOwn) {
  TableWrites writes;
  writes.noteWritten("a.srt", "one");
  EXPECT_TRUE(writes.lastWrote("a.srt", "one"));
  EXPECT_FALSE(writes.lastWrote("a.srt", "two"));
  EXPECT_FALSE(writes.lastWrote("b.srt", "one"));
  writes.noteWritten("a.srt", "two");
  EXPECT_FALSE(writes.lastWrote("a.srt", "one")) << "only the last write counts";
  writes.clear();
  EXPECT_FALSE(writes.lastWrote("a.srt", "two"));
}

// The timed save of a table being edited: each save writes the file its edits made, though the
// file is newer than the draft; a file someone else wrote meanwhile is left, and said to be.
TEST(EditedFiles, TheTimedSavesOfATableBeingEditedKeepWritingItsFile) {
  Scene scene;
  ASSERT_TRUE(test::setLastWrite(scene.draft, kDraftTime));
  scene.put(kEdited, kDraftTime + 60);
  std::vector<SubtitleRow> rows = {test::rowAt(0, 1000, "一")};
  const SaveOrigin origin{true, scene.draft, &scene.writes};
  const auto save = [&] {
    return saveDraftToFolder(scene.folder.text(), "Demo", rows, 1, {}, {}, origin);
  };

  DraftSaveResult result = save();
  ASSERT_EQ(result.kept.size(), 1u) << "an edited file of an earlier table";
  EXPECT_TRUE(result.written.empty());
  EXPECT_EQ(result.kept[0].path, scene.output);
  EXPECT_EQ(fileBytes(scene.output), kEdited);

  scene.put("old", kDraftTime - 60);
  for (const char* text : {"一", "一（改）", "一（再改）"}) {
    rows[0].text = text;
    result = save();
    ASSERT_EQ(result.written.size(), 1u) << text;
    EXPECT_EQ(fileBytes(scene.output), exportFileBytes(rows, 1)) << text;
    EXPECT_TRUE(result.kept.empty());
  }

  scene.put(kEdited, kDraftTime + 120);
  result = save();
  EXPECT_EQ(result.kept.size(), 1u) << "another program wrote it since";
  EXPECT_EQ(fileBytes(scene.output), kEdited);
}

}  // namespace
}  // namespace talvoren
