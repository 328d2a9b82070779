/*
 * Checks the status texts shown while and after a draft is imported: progress per row, the reason
 * a draft gave no rows, and the notes added for kept corrections, an unusable project file and
 * bytes that are not UTF-8. Each note starts with a comma so it can follow a main text, and a note
 * with nothing to say is empty. Two cases run the real readers, projectTimelinesOfText and
 * readDraftBytes, so the texts match what those readers report.
 */
#include "desktop/import_status.h"

#include <gtest/gtest.h>

#include "drafts/draft_reading.h"
#include "drafts/draft_timelines.h"
#include "json/json_document.h"

namespace talvoren {
namespace {

TEST(ImportStatus, TextsByteForByte) {
  // Numbers are not padded: each gets one leading space inside the brackets. An empty name leaves
  // the colon followed by two blanks.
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
  // A row below the count gives the in-progress text, a row equal to a non-zero count gives the
  // done text, and a count of 0 gives the no-subtitles text.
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
      {"empty", {DraftOutcome::empty, {}, 0, 0, {}, {}}, " 草稿：B  草稿文件为空"},
      {"not UTF-8", {DraftOutcome::notUtf8, {}, 0, 0, {}, {}}, " 草稿：B  草稿文件不是 UTF-8 文本"},
      {"unreadable with a reason",
       {DraftOutcome::unreadable, {}, 0, 0, {}, "拒绝访问。"},
       " 草稿：B  草稿文件无法读取（拒绝访问）"},
      {"unreadable without one",
       {DraftOutcome::unreadable, {}, 0, 0, {}, {}},
       " 草稿：B  草稿文件无法读取"},
      {"changed while read, twice",
       {DraftOutcome::changedWhileRead, {}, 0, 0, {}, {}},
       " 草稿：B  草稿正在被改写，请稍后再试"},
  };
  // A missing draft file reads the same as a draft with no subtitles. A broken file shows only its
  // line and column, not the parser's message. An unreadable file adds the system's reason only
  // when one was given.
  for (const auto& c : cases) EXPECT_EQ(noRowsStatusText("B", c.reading), c.text) << c.name;
}

TEST(ImportStatus, TheSystemsReasonStandsInBracketsWithoutItsEnd) {
  const struct {
    const char* given;
    const char* shown;
  } cases[] = {
      {"拒绝访问。", "拒绝访问"},
      {"拒绝访问。\r\n", "拒绝访问"},
      {"Access is denied.\r\n", "Access is denied"},
      {"共享冲突． ", "共享冲突"},
      {"文件名 a.b 无效。", "文件名 a.b 无效"},  // a stop inside stays
      {"。\r\n", ""},
      {"", ""},
  };
  // Full stops (ideographic, full-width or ASCII), trailing blanks and line ends are cut from the
  // end only. A reason made only of these becomes empty, and the unreadable text then drops its
  // brackets.
  for (const auto& c : cases) EXPECT_EQ(reasonInBrackets(c.given), c.shown) << c.given;
  EXPECT_EQ(unreadableStatusText("B", "。\r\n"), " 草稿：B  草稿文件无法读取");
}

TEST(ImportStatus, WhatFollowsForKeptCorrections) {
  // The arguments are the count loaded, the count not loaded, the path a broken record was renamed
  // to, and the reason. Only the file name of that path is shown.
  EXPECT_EQ(correctionsNoteText(0, 0, "", ""), "");
  EXPECT_EQ(correctionsNoteText(3, 0, "", ""), "，已载入 3 处修改");
  EXPECT_EQ(correctionsNoteText(1, 2, "", ""), "，已载入 1 处修改，2 处修改因草稿已改动未载入");
  EXPECT_EQ(correctionsNoteText(0, 0, "/x/corrections/D-1.json.set-aside", "不是 JSON"),
            "，修改记录无法读取（不是 JSON），已改名为 D-1.json.set-aside");
}

// A broken project file is named with its fault, in the words of the draft file's messages, and
// the file read instead with it.
TEST(ImportStatus, WhatFollowsForAProjectFileThatCouldNotBeTaken) {
  const struct {
    ProjectFileFault fault;
    const char* note;
  } cases[] = {
      {ProjectFileFault::none, ""},
      {ProjectFileFault::empty,
       "，Timelines/project.json 为空，已读取 draft_content.json（可能较旧）"},
      {ProjectFileFault::notUtf8,
       "，Timelines/project.json 不是 UTF-8 文本，已读取 draft_content.json（可能较旧）"},
      {ProjectFileFault::notJson,
       "，Timelines/project.json 已损坏（第1行第80列），已读取 draft_content.json（可能较旧）"},
      {ProjectFileFault::notAnObject,
       "，Timelines/project.json 不是项目文件，已读取 draft_content.json（可能较旧）"},
      {ProjectFileFault::tooLarge,
       "，Timelines/project.json 过大，已读取 draft_content.json（可能较旧）"},
      {ProjectFileFault::unreadable,
       "，Timelines/project.json 无法读取（Not a regular file），已读取 "
       "draft_content.json（可能较旧）"},
  };
  for (const auto& c : cases) {
    ProjectTimelines project;
    project.fault = c.fault;
    project.faultLine = 1;
    project.faultColumn = 80;
    project.faultReason = "Not a regular file.";
    EXPECT_EQ(projectFileNoteText(project, "draft_content.json"), c.note);
  }
  // The reading of a real broken file says where it breaks.
  const ProjectTimelines broken = projectTimelinesOfText("{\"id\": \"A\"");
  EXPECT_EQ(broken.fault, ProjectFileFault::notJson);
  EXPECT_EQ(broken.faultLine, 1);
}

// The note the status bar adds for a draft read with bytes that are not UTF-8, as the reader
// counted them.
TEST(ImportStatus, TheNoteOnBytesThatAreNotUtf8) {
  // Builds the smallest draft the reader turns into a row: one text material with the given bytes
  // as its content, and one segment pointing at it.
  const auto draft = [](const std::string& words) {
    return R"({"materials":{"texts":[{"id":"A","content":")" + words +
           R"("}]},"tracks":[{"segments":[{"material_id":"A"}]}]})";
  };
  const struct {
    const char* name;
    std::string bytes;
    const char* note;
  } cases[] = {
      {"UTF-8 throughout", draft("你好"), ""},
      {"one stray byte", draft("a\x80"), "，1 个字节不是 UTF-8，已替换"},
      {"three", draft("a\xFF b\x80 c\xC3"), "，3 个字节不是 UTF-8，已替换"},
  };
  // The draft must first read as rows, so the note is checked only on a successful reading. Each
  // byte that is not UTF-8 counts once, including a lead byte cut short before the closing quote.
  for (const auto& c : cases) {
    JsonDocument document;
    const DraftReading reading = readDraftBytes(c.bytes, document);
    ASSERT_EQ(reading.outcome, DraftOutcome::rowsRead) << c.name;
    EXPECT_EQ(replacedBytesNoteText(reading.replacedBytes), c.note) << c.name;
  }
}

}  // namespace
}  // namespace talvoren
