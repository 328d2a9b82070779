#include "desktop/import_status.h"

#include <gtest/gtest.h>

#include "drafts/draft_reading.h"

namespace talvoren {
namespace {

TEST(ImportStatus, TextsByteForByte) {
  EXPECT_EQ(parsingStatusText("B", 2, 3), " 草稿：B  解析中[ 2/ 3]");
  EXPECT_EQ(parsedStatusText("B", 3, 3), " 草稿：B  解析成功！[ 3/ 3]");
  EXPECT_EQ(noSubtitlesStatusText("X"), " 草稿：X  无字幕工程");
  EXPECT_EQ(parsedStatusText("", 10000, 10000), " 草稿：  解析成功！[ 10000/ 10000]");
}

TEST(ImportStatus, TheTextAfterEachRow) {
  const struct {
    int64_t row, count;
    const char* text;
  } cases[] = {
      {1, 3, " 草稿：草稿 1  解析中[ 1/ 3]"},
      {3, 3, " 草稿：草稿 1  解析成功！[ 3/ 3]"},
      {1, 1, " 草稿：草稿 1  解析成功！[ 1/ 1]"},
      {0, 0, " 草稿：草稿 1  无字幕工程"},
  };
  for (const auto& c : cases) EXPECT_EQ(importStatusText("草稿 1", c.row, c.count), c.text);
}

// Why a draft gave no rows, in the place and form of the no-subtitles text.
TEST(ImportStatus, TheTextForEachWayADraftGivesNoRows) {
  const struct {
    const char* name;
    DraftReading reading;
    const char* text;
  } cases[] = {
      {"no subtitles", {DraftOutcome::noSubtitles, {}, 0, 0, {}, {}}, " 草稿：B  无字幕工程"},
      {"no draft file", {DraftOutcome::noFile, {}, 0, 0, {}, {}}, " 草稿：B  无字幕工程"},
      {"encrypted",
       {DraftOutcome::looksEncrypted, {}, 0, 0, {}, {}},
       " 草稿：B  草稿已加密，无法读取字幕"},
      {"broken",
       {DraftOutcome::notJson, {}, 3, 17, "unexpected ','", {}},
       " 草稿：B  草稿文件已损坏（第3行第17列）"},
      {"unreadable with a reason",
       {DraftOutcome::unreadable, {}, 0, 0, {}, "拒绝访问。"},
       " 草稿：B  草稿文件无法读取（拒绝访问。）"},
      {"unreadable without one",
       {DraftOutcome::unreadable, {}, 0, 0, {}, {}},
       " 草稿：B  草稿文件无法读取"},
      {"changed while read, twice",
       {DraftOutcome::changedWhileRead, {}, 0, 0, {}, {}},
       " 草稿：B  草稿正在被改写，请稍后再试"},
  };
  for (const auto& c : cases) EXPECT_EQ(noRowsStatusText("B", c.reading), c.text) << c.name;
}

}  // namespace
}  // namespace talvoren
