/*
 * Checks UnsavedEdits, which keeps one flag for the table. cellWritten sets it only when told the
 * cell changed, and tableReplaced clears it. Among the results below, tableSaved clears it only
 * for those that wrote files with none failed, kept or refused. The file also checks the status
 * line and the questions built from a draft's name.
 */
#include "desktop/unsaved_edits.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace talvoren {
namespace {

// Only the path differs between the written files here; the other two fields are 0 and empty.
SaveFile file(const char* path) {
  return {0, path, ""};
}

// The four parts, in order: files written, files that failed with a number, path and error text,
// files kept, and whether the save was refused.
const DraftSaveResult kWroteOne{{file("Demo.srt")}, {}, {}, false};
const DraftSaveResult kWroteTracks{
    {file("Demo.track1.srt"), file("Demo.track2.srt")}, {}, {}, false};
// Nothing is written and nothing fails, as when no file was chosen.
const DraftSaveResult kNothingChosen{};
const DraftSaveResult kFailed{{}, {{0, "Demo.srt", "拒绝访问。"}}, {}, false};
const DraftSaveResult kOneTrackFailed{
    {file("Demo.track1.srt")}, {{2, "Demo.track2.srt", "磁盘已满"}}, {}, false};
// An automatic save that left a file holding other edits, and a Save As onto a draft's own file.
const DraftSaveResult kOneFileKept{{file("Demo.track1.srt")}, {}, {file("Demo.track2.srt")}, false};
const DraftSaveResult kRefused{{}, {}, {}, true};

// Once set, the flag survives a later unchanged write and any save that wrote nothing, failed,
// stopped short, kept a file or was refused. A full save after a failure still clears it.
TEST(UnsavedEdits, OnlyASaveOfTheWholeTableOrNewRowsClearAChange) {
  enum Step {
    unchanged,
    changed,
    saved,
    savedTracks,
    nothingSaved,
    failed,
    partly,
    kept,
    refused,
    replaced
  };
  const struct {
    const char* what;
    std::vector<Step> steps;
    bool any;
  } cases[] = {
      {"a fresh table", {}, false},
      {"a write of the text the cell had", {unchanged}, false},
      {"a changed cell", {changed}, true},
      {"changed, then the same text again", {changed, unchanged}, true},
      {"changed, saved", {changed, saved}, false},
      {"changed, saved as one file per track", {changed, savedTracks}, false},
      {"changed, nothing chosen to save", {changed, nothingSaved}, true},
      {"changed, the save failed", {changed, failed}, true},
      {"changed, one track's file failed", {changed, partly}, true},
      {"changed, failed, saved", {changed, failed, saved}, false},
      {"changed, saved, changed", {changed, saved, changed}, true},
      {"changed, one file left holding other edits", {changed, kept}, true},
      {"changed, refused as the editor's file", {changed, refused}, true},
      {"changed, other rows came", {changed, replaced}, false},
      {"a save with nothing changed", {saved}, false},
  };
  for (const auto& c : cases) {
    // Each case gets a fresh tracker, so one case's steps never reach another.
    UnsavedEdits edits;
    for (const Step step : c.steps) {
      switch (step) {
        case unchanged:
        case changed:
          edits.cellWritten(step == changed);
          break;
        case saved:
          edits.tableSaved(kWroteOne);
          break;
        case savedTracks:
          edits.tableSaved(kWroteTracks);
          break;
        case nothingSaved:
          edits.tableSaved(kNothingChosen);
          break;
        case failed:
          edits.tableSaved(kFailed);
          break;
        case partly:
          edits.tableSaved(kOneTrackFailed);
          break;
        case kept:
          edits.tableSaved(kOneFileKept);
          break;
        case refused:
          edits.tableSaved(kRefused);
          break;
        case replaced:
          edits.tableReplaced();
          break;
      }
    }
    EXPECT_EQ(edits.any(), c.any) << c.what;
  }
}

TEST(UnsavedEdits, TheTextsNameTheDraftWithItsMarkAndTheBatchsProgress) {
  // The * mark stands before the name, and the batch question shows the saved and total counts. An
  // empty name drops the quoted part.
  EXPECT_EQ(unsavedEditsStatusText("周末爬山"), " 草稿：*周末爬山  字幕已修改，未保存");
  EXPECT_EQ(closeDuringBatchQuestion(3, 12), "正在保存 3/12 个草稿，确定退出？");
  EXPECT_EQ(closeDuringBatchQuestion(0, 1), "正在保存 0/1 个草稿，确定退出？");
  EXPECT_EQ(unsavedEditsQuestion("周末爬山"), "“周末爬山”的字幕已修改，是否保存？");
  EXPECT_EQ(unsavedEditsQuestion("片头 (2).主时间线"), "“片头 (2).主时间线”的字幕已修改，是否保存？");
  EXPECT_EQ(unsavedEditsQuestion(""), "字幕已修改，是否保存？") << "rows of no draft";
}

}  // namespace
}  // namespace talvoren
