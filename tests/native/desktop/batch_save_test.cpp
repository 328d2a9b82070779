#include "desktop/batch_save.h"

#include <gtest/gtest.h>

#include "export/export_text.h"
#include "file_times_set.h"
#include "platform/file_bytes.h"
#include "temp_folder.h"

namespace talvoren {
namespace {

TEST(BatchSaveTexts, ProgressAndSummaryByteForByte) {
  EXPECT_EQ(batchProgressText(12, 40), "正在保存 12/40");
  const struct {
    BatchOutcome outcome;
    const char* text;
  } cases[] = {
      {{40, 0, 0, 0, 0, false, ""}, "已保存 40 个草稿"},
      {{38, 2, 0, 0, 0, true, ""}, "已保存 38 个草稿，2 个无法读取（原因见 无法保存的草稿.txt）"},
      {{37, 2, 1, 0, 0, true, ""},
       "已保存 37 个草稿，2 个无法读取，1 个保存失败（原因见 无法保存的草稿.txt）"},
      {{5, 0, 0, 2, 0, true, ""},
       "已保存 5 个草稿，2 个没有所选的文字（原因见 无法保存的草稿.txt）"},
      {{3, 0, 0, 0, 2, true, ""},
       "已保存 3 个草稿，2 个已有修改过的文件未覆盖（原因见 无法保存的草稿.txt）"},
      // The report could not be written: the system's reason instead of where to read it.
      {{0, 3, 0, 0, 0, false, "Access denied"},
       "已保存 0 个草稿，3 个无法读取；无法保存的草稿.txt 无法写入：Access denied"},
  };
  for (const auto& c : cases) EXPECT_EQ(batchSummaryText(c.outcome), c.text);
}

TEST(BatchSaveTexts, AReportLineForEachWayOfGivingNoRows) {
  DraftReading reading;
  reading.outcome = DraftOutcome::looksEncrypted;
  EXPECT_EQ(batchUnreadableLine("加密", reading), "草稿：加密  草稿已加密，无法读取字幕");
  reading.outcome = DraftOutcome::noFile;
  EXPECT_EQ(batchUnreadableLine("空", reading), "草稿：空  找不到草稿文件");
  reading.outcome = DraftOutcome::noSubtitles;
  EXPECT_EQ(batchUnreadableLine("无", reading), "草稿：无  无字幕工程");
  EXPECT_EQ(batchKeptEditsLine("草稿.srt"), "已有修改过的 草稿.srt，未覆盖");
  EXPECT_EQ(batchRefusedLine("draft_info"), "草稿：draft_info  不能覆盖剪映的草稿文件");
  EXPECT_EQ(batchReportBytes({"一", "二"}), "\xEF\xBB\xBF一\r\n二\r\n");
}

// The same file, byte for byte, as Save writes for the same rows and style.
TEST(SaveDraftIntoFolder, WritesWhatSaveWritesUnderTheDraftsName) {
  const test::TempFolder folder;
  DraftReading reading;
  reading.outcome = DraftOutcome::rowsRead;
  reading.rows = {{"00:00:00,000 --> 00:00:01,000", "一"}, {"00:00:01,000 --> 00:00:02,000", "二"}};
  for (const int style : {0, 1}) {
    const BatchTarget target{folder.text(), style, {}};
    ASSERT_TRUE(saveDraftIntoFolder(target, "草稿 一", reading, "").failed.empty());
    const std::string file = folder.text() + (style == 0 ? "草稿 一.txt" : "草稿 一.srt");
    EXPECT_EQ(fileBytes(file), exportFileBytes(reading.rows, style)) << style;
  }
  const std::string separator(1, folder.text().back());
  const BatchTarget missing{folder.text() + "gone" + separator + "missing" + separator, 1, {}};
  EXPECT_EQ(saveDraftIntoFolder(missing, "草稿", reading, "").failed.size(), 1u);
}

// The content choices reach every draft of a batch as they reach Save.
TEST(SaveDraftIntoFolder, WritesTheFilesTheChoicesMake) {
  const test::TempFolder folder;
  DraftReading reading;
  reading.outcome = DraftOutcome::rowsRead;
  reading.rows = {{"00:00:00,000 --> 00:00:01,000", "一"},
                  {"00:00:00,000 --> 00:00:01,000", "one"}};
  reading.rows[0].track = 1;
  reading.rows[1].track = 2;
  BatchTarget target{folder.text(), 1, {}};
  target.choices.sameTime = SameTimeTexts::byTrack;
  const DraftSaveResult byTrack = saveDraftIntoFolder(target, "草稿", reading, "");
  ASSERT_EQ(byTrack.written.size(), 2u);
  EXPECT_EQ(fileBytes(folder.text() + "草稿.track1.srt"),
            exportFileBytes(std::vector{reading.rows[0]}, 1));
  EXPECT_EQ(fileBytes(folder.text() + "草稿.track2.srt"),
            exportFileBytes(std::vector{reading.rows[1]}, 1));
  target.choices = ExportChoices();
  target.choices.texts = TextSelection::captionsOnly;
  EXPECT_TRUE(saveDraftIntoFolder(target, "标题", reading, "").nothingToSave())
      << "neither row is a caption";
}

// A batch saves drafts the user is not looking at: a file holding edits, newer than its draft, is
// left and named; once the draft is newer it is replaced.
TEST(SaveDraftIntoFolder, LeavesAFileThatHoldsEditsUntilTheDraftIsNewer) {
  const test::TempFolder folder;
  const auto draftPath = folder.writeFile("草稿/draft_content.json", "{}");
  const std::string draft = test::TempFolder::utf8(draftPath);
  DraftReading reading;
  reading.outcome = DraftOutcome::rowsRead;
  reading.rows = {{"00:00:00,000 --> 00:00:01,000", "一"}};
  const BatchTarget target{folder.text(), 1, {}};
  const auto saved = folder.writeFile("草稿.srt", "改过的字幕");
  ASSERT_TRUE(test::setLastWrite(draftPath, 1700000000));
  ASSERT_TRUE(test::setLastWrite(saved, 1700000060));
  DraftSaveResult result = saveDraftIntoFolder(target, "草稿", reading, draft);
  ASSERT_EQ(result.kept.size(), 1u);
  EXPECT_TRUE(result.written.empty());
  EXPECT_EQ(fileBytes(folder.text() + "草稿.srt"), "改过的字幕");

  ASSERT_TRUE(test::setLastWrite(saved, 1699999999));
  result = saveDraftIntoFolder(target, "草稿", reading, draft);
  EXPECT_TRUE(result.kept.empty());
  EXPECT_EQ(fileBytes(folder.text() + "草稿.srt"), exportFileBytes(reading.rows, 1));
}

}  // namespace
}  // namespace talvoren
