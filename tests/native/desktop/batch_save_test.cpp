#include "desktop/batch_save.h"

#include <gtest/gtest.h>

#include "export/export_text.h"
#include "platform/file_bytes.h"
#include "platform/path_parts.h"
#include "temp_folder.h"

namespace talvoren {
namespace {

TEST(BatchSaveTexts, ProgressAndSummaryByteForByte) {
  EXPECT_EQ(batchProgressText(12, 40), "正在保存 12/40");
  const struct {
    BatchOutcome outcome;
    const char* text;
  } cases[] = {
      {{40, 0, 0, 0, 0, 0, 0, false, ""}, "已保存 40 个草稿"},
      {{38, 2, 0, 0, 0, 0, 0, true, ""},
       "已保存 38 个草稿，2 个无法读取（原因见 无法保存的草稿.txt）"},
      {{37, 2, 1, 0, 0, 0, 0, true, ""},
       "已保存 37 个草稿，2 个无法读取，1 个保存失败（原因见 无法保存的草稿.txt）"},
      {{5, 0, 0, 2, 0, 0, 0, true, ""},
       "已保存 5 个草稿，2 个没有所选的文字（原因见 无法保存的草稿.txt）"},
      {{3, 0, 0, 0, 2, 0, 0, true, ""},
       "已保存 3 个草稿，2 个已有修改过的文件未覆盖（原因见 无法保存的草稿.txt）"},
      {{3, 0, 0, 0, 1, 2, 0, true, ""},
       "已保存 3 个草稿，1 个已有修改过的文件未覆盖，2 个不是本程序保存的文件未覆盖（原因见 "
       "无法保存的草稿.txt）"},
      {{1, 0, 0, 0, 0, 0, 1, true, ""},
       "已保存 1 个草稿，1 个草稿与其他草稿的文件同名未保存（原因见 无法保存的草稿.txt）"},
      {{4, 1, 0, 0, 0, 0, 0, true, "", 2},
       "已保存 4 个草稿，1 个无法读取，2 个无字幕工程（原因见 无法保存的草稿.txt）"},
      // The report could not be written: the system's reason instead of where to read it.
      {{0, 3, 0, 0, 0, 0, 0, false, "Access denied"},
       "已保存 0 个草稿，3 个无法读取；无法保存的草稿.txt 无法写入：Access denied"},
  };
  for (const auto& c : cases) EXPECT_EQ(batchSummaryText(c.outcome), c.text);
}

// A draft without rows is counted in the summary under the word its report line uses: without
// subtitles where the line says 无字幕工程, else as unreadable.
TEST(BatchSaveTexts, TheSummaryCountsADraftAsItsReportLineNamesIt) {
  const struct {
    DraftOutcome outcome;
    bool notAnObject;
    const char* line;     // in the report
    const char* summary;  // after "已保存 0 个草稿，"
  } cases[] = {
      {DraftOutcome::noSubtitles, false, "草稿：D  无字幕工程", "1 个无字幕工程"},
      {DraftOutcome::noSubtitles, true, "草稿：D  无字幕工程", "1 个无字幕工程"},
      {DraftOutcome::noFile, false, "草稿：D  找不到草稿文件", "1 个无法读取"},
      {DraftOutcome::unreadable, false, "草稿：D  草稿文件无法读取", "1 个无法读取"},
      {DraftOutcome::notJson, false, "草稿：D  草稿文件已损坏（第0行第0列）", "1 个无法读取"},
      {DraftOutcome::empty, false, "草稿：D  草稿文件为空", "1 个无法读取"},
      {DraftOutcome::notUtf8, false, "草稿：D  草稿文件不是 UTF-8 文本", "1 个无法读取"},
      {DraftOutcome::looksEncrypted, false, "草稿：D  草稿已加密，无法读取字幕", "1 个无法读取"},
      {DraftOutcome::changedWhileRead, false, "草稿：D  草稿正在被改写，请稍后再试",
       "1 个无法读取"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    DraftReading reading;
    reading.outcome = c.outcome;
    reading.notAnObject = c.notAnObject;
    BatchOutcome outcome;
    countUnsaved(outcome, reading);
    EXPECT_EQ(batchUnreadableLine("D", reading), c.line);
    EXPECT_EQ(batchSummaryText(outcome), std::string("已保存 0 个草稿，") + c.summary);
  }
}

TEST(BatchSaveTexts, AReportLineForEachWayOfGivingNoRows) {
  DraftReading reading;
  reading.outcome = DraftOutcome::looksEncrypted;
  EXPECT_EQ(batchUnreadableLine("加密", reading), "草稿：加密  草稿已加密，无法读取字幕");
  reading.outcome = DraftOutcome::noFile;
  EXPECT_EQ(batchUnreadableLine("空", reading), "草稿：空  找不到草稿文件");
  reading.outcome = DraftOutcome::noSubtitles;
  EXPECT_EQ(batchUnreadableLine("无", reading), "草稿：无  无字幕工程");
  EXPECT_EQ(batchKeptFileLine("草稿.srt", KeptBecause::changedSince),
            "已有修改过的 草稿.srt，未覆盖");
  EXPECT_EQ(batchKeptFileLine("草稿.srt", KeptBecause::notOurs),
            "已有 草稿.srt（不是本程序保存的），未覆盖");
  EXPECT_EQ(batchClashLine("X.Second", "X.Second.srt"),
            "草稿：X.Second  X.Second.srt 与另一个草稿的文件同名，未保存");
  DraftSaveResult refused;
  refused.refused = true;
  refused.refusal = {WriteRefusal::draftFileName};
  refused.refusedPath = joinPath("out", "draft_info.json");
  EXPECT_EQ(batchRefusedLine("draft_info", refused), "草稿：draft_info  不能覆盖剪映的草稿文件");
  refused.refusal = {WriteRefusal::notOursInDraftFolder, "D"};
  refused.refusedPath = joinPath("D", "D.srt");
  EXPECT_EQ(batchRefusedLine("D", refused),
            "草稿：D  D.srt  保存失败：不能覆盖剪映草稿文件夹中不是本程序保存的文件");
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
    ASSERT_TRUE(saveDraftIntoFolder(target, "草稿 一", reading, nullptr).failed.empty());
    const std::string file = folder.text() + (style == 0 ? "草稿 一.txt" : "草稿 一.srt");
    EXPECT_EQ(fileBytes(file), exportFileBytes(reading.rows, style)) << style;
  }
  const std::string separator(1, folder.text().back());
  const BatchTarget missing{folder.text() + "gone" + separator + "missing" + separator, 1, {}};
  EXPECT_EQ(saveDraftIntoFolder(missing, "草稿", reading, nullptr).failed.size(), 1u);
  // A save folder that is a file: the draft's file failed, and its report line says why.
  folder.writeFile("a file", "");
  const BatchTarget aFile{folder.text() + "a file" + separator, 1, {}};
  const DraftSaveResult intoAFile = saveDraftIntoFolder(aFile, "草稿", reading, nullptr);
  ASSERT_EQ(intoAFile.failed.size(), 1u);
  EXPECT_EQ(batchFailedWriteLine(intoAFile.failed[0].path, intoAFile.failed[0].reason),
            aFile.saveFolder + "草稿.srt  保存失败：保存路径不是文件夹");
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
  const DraftSaveResult byTrack = saveDraftIntoFolder(target, "草稿", reading, nullptr);
  ASSERT_EQ(byTrack.written.size(), 2u);
  EXPECT_EQ(fileBytes(folder.text() + "草稿.track1.srt"),
            exportFileBytes(std::vector{reading.rows[0]}, 1));
  EXPECT_EQ(fileBytes(folder.text() + "草稿.track2.srt"),
            exportFileBytes(std::vector{reading.rows[1]}, 1));
  target.choices = ExportChoices();
  target.choices.texts = TextSelection::captionsOnly;
  EXPECT_TRUE(saveDraftIntoFolder(target, "标题", reading, nullptr).nothingToSave())
      << "neither row is a caption";
}

// A batch saves drafts the user is not looking at: a file the program has no record of writing
// is left and named, whatever the draft's time; one it wrote, as it wrote it, is replaced.
TEST(SaveDraftIntoFolder, LeavesAFileTheProgramDidNotWrite) {
  const test::TempFolder folder;
  DraftReading reading;
  reading.outcome = DraftOutcome::rowsRead;
  reading.rows = {{"00:00:00,000 --> 00:00:01,000", "一"}};
  const BatchTarget target{folder.text(), 1, {}};
  folder.writeFile("草稿.srt", "改过的字幕");
  WrittenFiles record(folder.text() + "written-files.json");
  DraftSaveResult result = saveDraftIntoFolder(target, "草稿", reading, &record);
  ASSERT_EQ(result.kept.size(), 1u);
  EXPECT_EQ(result.kept[0].keptBecause, KeptBecause::notOurs);
  EXPECT_TRUE(result.written.empty());
  EXPECT_EQ(fileBytes(folder.text() + "草稿.srt"), "改过的字幕");

  record.noteWritten(folder.text() + "草稿.srt", "改过的字幕");
  std::set<std::string> claimed;
  result = saveDraftIntoFolder(target, "草稿", reading, &record, &claimed);
  EXPECT_TRUE(result.kept.empty());
  EXPECT_EQ(fileBytes(folder.text() + "草稿.srt"), exportFileBytes(reading.rows, 1));

  // Another draft of the same batch whose file takes the same name is left out, the file kept.
  DraftReading other = reading;
  other.rows[0].text = "另一个草稿";
  result = saveDraftIntoFolder(target, "草稿", other, &record, &claimed);
  ASSERT_EQ(result.kept.size(), 1u);
  EXPECT_EQ(result.kept[0].keptBecause, KeptBecause::clash);
  EXPECT_EQ(fileBytes(folder.text() + "草稿.srt"), exportFileBytes(reading.rows, 1));
}

}  // namespace
}  // namespace talvoren
