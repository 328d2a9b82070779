#include "desktop/batch_save.h"

#include <gtest/gtest.h>

#include "export/export_text.h"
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
      {{40, 0, 0, false}, "已保存 40 个草稿"},
      {{38, 2, 0, true}, "已保存 38 个草稿，2 个无法读取（原因见 无法保存的草稿.txt）"},
      {{37, 2, 1, true},
       "已保存 37 个草稿，2 个无法读取，1 个保存失败（原因见 无法保存的草稿.txt）"},
      {{0, 3, 0, false}, "已保存 0 个草稿，3 个无法读取"},  // the report could not be written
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
  EXPECT_EQ(batchReportBytes({"一", "二"}), "\xEF\xBB\xBF一\r\n二\r\n");
}

// The same file, byte for byte, as Save writes for the same rows and style.
TEST(SaveDraftIntoFolder, WritesWhatSaveWritesUnderTheDraftsName) {
  const test::TempFolder folder;
  DraftReading reading;
  reading.outcome = DraftOutcome::rowsRead;
  reading.rows = {{"00:00:00,000 --> 00:00:01,000", "一"}, {"00:00:01,000 --> 00:00:02,000", "二"}};
  for (const int style : {0, 1}) {
    const BatchTarget target{folder.text(), style};
    ASSERT_TRUE(saveDraftIntoFolder(target, "草稿 一", reading).ok);
    const std::string file = folder.text() + (style == 0 ? "草稿 一.txt" : "草稿 一.srt");
    EXPECT_EQ(fileBytes(file), exportFileBytes(reading.rows, style)) << style;
  }
  const BatchTarget missing{folder.text() + "missing" + folder.text().back(), 1};
  EXPECT_FALSE(saveDraftIntoFolder(missing, "草稿", reading).ok);
}

}  // namespace
}  // namespace talvoren
