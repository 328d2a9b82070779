/*
 * Checks the status texts for saving: the date and time of a timed save, the single-file success
 * and failure messages, and draftSaveStatusText. That function picks one text from a
 * DraftSaveResult listing files written, failed and left alone, plus any refusal. The mode picks a
 * plain, first or timed save. The save kind decides whether a file is named by its name or by its
 * full path.
 */
#include "desktop/save_status.h"

#include <gtest/gtest.h>

#include "platform/path_parts.h"

namespace talvoren {
namespace {

LocalDateTime at(int year, int month, int day, int hour, int minute, int second) {
  return {year, month, day, hour, minute, second, 0};
}

TEST(SaveStatus, DateTimeDownToItsLastPartThatIsNotZero) {
  const struct {
    LocalDateTime time;
    const char* text;
  } cases[] = {
      {at(2021, 12, 20, 16, 33, 42), "2021年12月20日16时33分42秒"},
      {at(2021, 12, 20, 16, 0, 0), "2021年12月20日16时"},
      {at(2022, 1, 5, 0, 0, 0), "2022年1月5日"},
      {at(2022, 1, 5, 0, 0, 7), "2022年1月5日0时0分7秒"},
      {at(2022, 1, 5, 9, 5, 0), "2022年1月5日9时5分"},
      {at(2022, 1, 5, 0, 30, 0), "2022年1月5日0时30分"},
      {at(2022, 1, 5, 23, 0, 1), "2022年1月5日23时0分1秒"},
  };
  // The date is always shown, and hour, minute and second are dropped from the end while they are
  // zero. So 16:00:00 shows the hour only, 00:00:07 keeps the zero hour and minute, and no number
  // is padded.
  for (const auto& c : cases) EXPECT_EQ(dateTimeText(c.time), c.text) << c.text;
}

TEST(SaveStatus, MessagesByteForByte) {
  const LocalDateTime now = at(2022, 1, 5, 9, 5, 0);
  const struct {
    int mode;
    const char* text;
  } cases[] = {
      {0, " Demo.srt  保存成功！"},
      {1, " Demo.srt  首次保存成功！"},
      {-1, " Demo.srt  首次保存成功！"},
      {2, " 定时保存成功！2022年1月5日9时5分"},
  };
  // Modes 1 and -1 give the same first-save text. Mode 2 leaves out the file name and shows the
  // time instead.
  for (const auto& c : cases) EXPECT_EQ(saveSuccessText("Demo.srt", c.mode, now), c.text);
  EXPECT_EQ(saveAsSuccessText("D:\\subs\\字幕.srt"), " 另存为 D:\\subs\\字幕.srt  成功！");
  // Unlike the import reasons, the reason here is kept as given, final stop included.
  EXPECT_EQ(saveFailureText("Demo.srt", "拒绝访问。"), " Demo.srt  保存失败：拒绝访问。");
  EXPECT_EQ(saveFailureText("D:\\x\\Demo.txt", "No such file or directory"),
            " D:\\x\\Demo.txt  保存失败：No such file or directory");
  EXPECT_EQ(nothingToSaveText(), " 没有可保存的字幕");
}

TEST(SaveStatus, ASaveNamesWhatItWrote) {
  const LocalDateTime now = at(2022, 1, 5, 9, 5, 0);
  // Each entry holds a track number, a path and a reason. The three lists hold files written,
  // files that failed, and files left alone for their edits.
  const DraftSaveResult one{{{0, "D:\\subs\\Demo.srt", ""}}, {}, {}};
  const DraftSaveResult three{{{1, "D:\\s\\Demo.track1.vtt", ""},
                               {2, "D:\\s\\Demo.track2.vtt", ""},
                               {4, "D:\\s\\Demo.track4.vtt", ""}},
                              {},
                              {}};
  const DraftSaveResult failed{
      {{1, "D:\\s\\Demo.track1.vtt", ""}}, {{2, "D:\\s\\Demo.track2.vtt", "拒绝访问。"}}, {}};
  const DraftSaveResult kept{three.written, {}, {{2, "D:\\s\\Demo.track2.vtt", ""}}};
  const DraftSaveResult keptAndFailed{
      {}, {{0, "D:\\s\\Demo.srt", "拒绝访问。"}}, {{0, "D:\\s\\Demo.srt", ""}}};
  DraftSaveResult refused;
  refused.refused = true;
  refused.refusal = {WriteRefusal::draftsOwnFile, "D:\\Demo\\draft_content.json"};
  refused.refusedPath = "D:\\s\\Demo.srt";
  // In a draft folder: the file is named as a failure names it, with the rule as the reason.
  DraftSaveResult notOurs = refused, newJson = refused;
  notOurs.refusal = {WriteRefusal::notOursInDraftFolder, "D:\\Demo"};
  // The saveAs case below builds its expected text from refusedPath itself, so it holds whatever
  // separator joinPath gives.
  notOurs.refusedPath = joinPath("D:\\Demo", "Demo.srt");
  newJson.refusal = {WriteRefusal::newInDraftFolder, "D:\\Demo"};
  newJson.refusedPath = joinPath("D:\\Demo", "Demo.json");
  // A save folder that is a file fails each file; the status says why once.
  DraftSaveResult notAFolder{{}, {{0, "D:\\s\\Demo.srt", kNotAFolderReason}}, {}};
  notAFolder.notAFolder = true;
  const struct {
    const DraftSaveResult& result;
    SaveKind kind;
    int style, mode;
    std::string text;
  } cases[] = {
      // One file: the messages of before, byte for byte.
      {one, SaveKind::save, 1, 0, " Demo.srt  保存成功！"},
      {one, SaveKind::save, 1, 1, " Demo.srt  首次保存成功！"},
      {one, SaveKind::save, 1, 2, " 定时保存成功！2022年1月5日9时5分"},
      {one, SaveKind::saveAs, 1, 2, " 另存为 D:\\subs\\Demo.srt  成功！"},
      // Several.
      {three, SaveKind::save, 2, 0, " 已保存 3 个文件"},
      {three, SaveKind::save, 2, 1, " 已保存 3 个文件  首次保存成功！"},
      {three, SaveKind::save, 2, -1, " 已保存 3 个文件  首次保存成功！"},
      {three, SaveKind::save, 2, 2, " 定时保存成功！2022年1月5日9时5分  已保存 3 个文件"},
      {three, SaveKind::saveAs, 2, 2, " 已保存 3 个文件"},
      // A failure is never hidden by the files that were written.
      {failed, SaveKind::save, 2, 0, " Demo.track2.vtt  保存失败：拒绝访问。"},
      // Nor a file left for its edits; a failure comes first.
      {kept, SaveKind::save, 2, 2, " 已有修改过的 Demo.track2.vtt，未覆盖"},
      {keptAndFailed, SaveKind::save, 1, 1, " Demo.srt  保存失败：拒绝访问。"},
      {refused, SaveKind::saveAs, 1, 0, " 不能覆盖剪映的草稿文件"},
      {refused, SaveKind::save, 1, 1, " 不能覆盖剪映的草稿文件"},
      {notOurs, SaveKind::save, 1, 2,
       " Demo.srt  保存失败：不能覆盖剪映草稿文件夹中不是本程序保存的文件"},
      {notOurs, SaveKind::saveAs, 1, 0,
       " " + notOurs.refusedPath + "  保存失败：不能覆盖剪映草稿文件夹中不是本程序保存的文件"},
      {newJson, SaveKind::save, 5, 0, " Demo.json  保存失败：剪映的草稿文件夹中只能新建字幕文件"},
      {notAFolder, SaveKind::save, 1, 2, " 保存路径不是文件夹"},
      {failed, SaveKind::saveAs, 2, 0, " D:\\s\\Demo.track2.vtt  保存失败：拒绝访问。"},
  };
  // Where several files are written, save gives their count with the first-save or timed text, and
  // saveAs gives the count alone. A save folder that is a file outranks its failures, a failure
  // outranks a file left alone, and a refusal is shown in its own words.
  for (const auto& c : cases) {
    EXPECT_EQ(draftSaveStatusText(c.result, c.kind, "Demo", c.style, c.mode, now), c.text);
  }
  // An empty result gives the nothing-to-save text.
  EXPECT_EQ(draftSaveStatusText({}, SaveKind::save, "Demo", 1, 0, now), " 没有可保存的字幕");
}

}  // namespace
}  // namespace talvoren
