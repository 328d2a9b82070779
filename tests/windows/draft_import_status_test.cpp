#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "draft_test_drafts.h"

namespace talvoren::test {
namespace {

using namespace std::string_literals;

class DraftImportStatusTest : public DraftWindowsTest {
 protected:
  void SetUp() override {
    DraftWindowsTest::SetUp();
    drafts.writeFile("B/draft_content.json", draftWithSubtitles({"第一句", "第二句", "第三句"}));
  }
};

// The status bar says why a draft gave no rows; the table stays empty and the list usable.
TEST_F(DraftImportStatusTest, TheStatusBarSaysWhyADraftGaveNoRows) {
  const struct {
    const char* name;
    std::string content;
    const char* status;
  } cases[] = {
      {"encrypted", std::string(300, 'Q') + "==", "草稿已加密，无法读取字幕"},
      {"encrypted binary", "\x93\x11\xC8\x02\xFF\x7F\x00\x81\x15\x9A\xEE\x01\x02\x03\x04\x05"s,
       "草稿已加密，无法读取字幕"},
      {"empty", "", "草稿文件为空"},
      {"zero bytes", std::string(100, '\0'), "草稿文件为空"},
      {"UTF-16", "\xFF\xFE{\0}\0"s, "草稿文件不是 UTF-8 文本"},
      {"not json", "this is not JSON", "草稿文件已损坏（第1行第1列）"},
      {"truncated", R"({"materials":{"texts":[{"content":"一"})", "草稿文件已损坏（第1行第39列）"},
      {"broken on line 3", "{\n  \"materials\": {\n    \"texts\": [1, 2,, 3]\n  }\n}",
       "草稿文件已损坏（第3行第20列）"},
      {"texts not an array", R"({"materials":{"texts":{"content":"一"}}})", "无字幕工程"},
      {"texts empty", R"({"materials":{"texts":[]}})", "无字幕工程"},
  };
  for (const auto& c : cases)
    drafts.writeFile(std::string(c.name) + "/draft_content.json", c.content);
  listDrafts(1 + std::size(cases));
  for (const auto& c : cases) {
    doubleClickDraft("B");
    doubleClickDraft(c.name);
    EXPECT_EQ(table().rowCount(), 0) << c.name;
    EXPECT_EQ(status(), " 草稿：" + std::string(c.name) + "  " + c.status);
    EXPECT_TRUE(draftList().enabled()) << c.name;
  }
}

// A folder where the file should be cannot be opened: the system's words stand in brackets.
TEST_F(DraftImportStatusTest, AnUnreadableDraftShowsTheSystemsReason) {
  drafts.makeFolder("locked/draft_content.json");
  listDrafts(2);
  doubleClickDraft("locked");
  const std::string text = status();
  EXPECT_TRUE(text.starts_with(" 草稿：locked  草稿文件无法读取（")) << text;
  EXPECT_TRUE(text.ends_with("）")) << text;
  // Without the system's own full stop or line break before the bracket.
  EXPECT_FALSE(text.ends_with("。）") || text.ends_with(".）") || text.ends_with("\n）")) << text;
  EXPECT_GT(text.size(), std::string(" 草稿：locked  草稿文件无法读取（）").size()) << text;
  EXPECT_EQ(table().rowCount(), 0);
}

// The editor on macOS and the international edition's newer versions save draft_info.json.
TEST_F(DraftImportStatusTest, ADraftSavedAsDraftInfoImports) {
  drafts.writeFile("info/draft_info.json", draftWithSubtitles({"甲", "乙", "丙"}));
  listDrafts(2);
  doubleClickDraft("info");
  EXPECT_EQ(column(table(), 0), kWorkedTimes);
  EXPECT_EQ(column(table(), 1), (std::vector<std::string>{"甲", "乙", "丙"}));
  EXPECT_EQ(status(), " 草稿：info  解析成功！[ 3/ 3]");
}

// A project whose Timelines/project.json is broken: the root's draft file is read, as the list
// reads it, and the status bar says why and that it may be older.
TEST_F(DraftImportStatusTest, ABrokenProjectFileIsNamedWithTheFileReadInstead) {
  drafts.writeFile("项目/draft_content.json", draftWithSubtitles({"甲"}));
  drafts.writeFile("项目/Timelines/project.json", "{\"id\": \"T1\", \"timelines\": [");
  listDrafts(2);
  doubleClickDraft("项目");
  EXPECT_EQ(column(table(), 1), std::vector<std::string>{"甲"});
  EXPECT_EQ(status(),
            " 草稿：项目  解析成功！[ 1/ 1]，Timelines/project.json 已损坏（第1行第28列），已读取 "
            "draft_content.json（可能较旧）");
}

// A few bytes in another encoding are read as U+FFFD, and said to be.
TEST_F(DraftImportStatusTest, BytesThatAreNotUtf8AreCountedInTheStatus) {
  drafts.writeFile("GBK/draft_content.json", draftWithSubtitles({"\xC4\xE3\xBA\xC3 ok", "第二句"}));
  listDrafts(2);
  doubleClickDraft("GBK");
  EXPECT_EQ(table().cell(1, 1), "第二句");
  EXPECT_EQ(status(), " 草稿：GBK  解析成功！[ 2/ 2]，4 个字节不是 UTF-8，已替换");
}

}  // namespace
}  // namespace talvoren::test
