#include <windows.h>

#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <utility>
#include <vector>

#include "app/draft_batch_save.h"
#include "desktop/batch_save.h"
#include "draft_test_drafts.h"
#include "drafts/draft_reading.h"
#include "export/export_text.h"
#include "file_times_set.h"
#include "gui/popup_menu.h"
#include "json/json_document.h"
#include "platform/file_bytes.h"
#include "platform/owned_handle_win.h"
#include "support/draft_versions.h"
#include "timeline_project.h"

namespace talvoren::test {
namespace {

// The context menu answered by the test as a user would answer it; the real one comes back after.
class DraftBatchSaveTest : public DraftWindowsTest {
 protected:
  void SetUp() override {
    DraftWindowsTest::SetUp();
    savedMenu = std::exchange(
        gui::popupMenu(),
        [this](HWND owner, POINT at, const std::vector<gui::MenuItem>& items, bool byKeyboard) {
          ++menusShown;
          menuByKeyboard = byKeyboard;
          menuOwner = owner;
          menuPoint = at;
          menuItems = items;
          return answer;
        });
    app::mainWindow().edit(app::kSaveFolderBox).setText(saves.text());
    app::mainWindow().comboBox(app::kSaveStyleList).setSelection(1);
  }
  void TearDown() override {
    gui::popupMenu() = std::move(savedMenu);
    app::batchSaveProbe() = nullptr;
    DraftWindowsTest::TearDown();
  }

  // A click with Ctrl held: the list adds the row to its selection.
  void ctrlClick(int row) {
    const POINT at = rowCentre(row);
    PostMessageW(draftList().handle(), WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL,
                 MAKELPARAM(at.x, at.y));
    PostMessageW(draftList().handle(), WM_LBUTTONUP, MK_CONTROL, MAKELPARAM(at.x, at.y));
    pumpMessages();
  }
  void selectDrafts(const std::vector<std::string>& names) {
    click(draftList().handle(), rowCentre(draftRow(names.front())));
    for (size_t i = 1; i < names.size(); ++i) ctrlClick(draftRow(names[i]));
  }
  void rightClick(int row) {
    const POINT at = rowCentre(row);
    PostMessageW(draftList().handle(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(at.x, at.y));
    PostMessageW(draftList().handle(), WM_RBUTTONUP, 0, MAKELPARAM(at.x, at.y));
    pumpMessages();
  }
  void pressWith(BYTE modifier, WPARAM key) { pressKeyWith(draftList().handle(), modifier, key); }
  // Dispatches messages until the batch's notice; bounded.
  bool waitForBatch() {
    return pumpUntil([] {
      const HANDLE finished = app::batchSaveFinished();
      return finished && WaitForSingleObject(finished, 0) == WAIT_OBJECT_0;
    });
  }
  std::vector<std::string> selectedNames() {
    std::vector<std::string> names;
    for (int row : draftList().selectedRows()) names.push_back(app::draftInRow(row)->name);
    std::sort(names.begin(), names.end());
    return names;
  }
  // What Save writes for the draft as SubRip.
  std::string savedBytesOf(const std::string& name) {
    JsonDocument document;
    const DraftReading reading = readDraftFolder(drafts.text() + name, document);
    return exportFileBytes(reading.rows, 1, reading.canvas);
  }
  std::string savedFile(const std::string& name) { return fileBytes(saves.text() + name); }

  TempFolder saves;
  gui::PopupMenu savedMenu;
  int answer = 0;
  int menusShown = 0;
  HWND menuOwner = nullptr;
  bool menuByKeyboard = false;
  POINT menuPoint{};
  std::vector<gui::MenuItem> menuItems;
};

TEST_F(DraftBatchSaveTest, EverySelectedDraftIsSavedAndABrokenOneIsNamedAndWritesNothing) {
  drafts.writeFile("甲/draft_content.json", draftWithSubtitles({"一", "二"}));
  drafts.writeFile("乙/draft_content.json", draftWithSubtitles({"三"}));
  drafts.writeFile("丙/draft_content.json", std::string(5000, 'Q') + "==");
  drafts.writeFile("丁/draft_content.json", draftWithSubtitles({"不选"}));
  saves.writeFile("丙.srt", "an earlier save");
  // An earlier save of the program's, as the record of written files has it: replaced.
  const auto earlier = saves.writeFile("甲.srt", "an earlier save, replaced");
  app::sharedState().writtenFiles->noteWritten(TempFolder::utf8(earlier),
                                               "an earlier save, replaced");
  listDrafts(4);
  selectDrafts({"甲", "乙", "丙"});
  ASSERT_EQ(selectedNames(), (std::vector<std::string>{"丙", "乙", "甲"}));

  rightClick(draftRow("乙"));
  ASSERT_EQ(menusShown, 1);
  ASSERT_FALSE(menuItems.empty());
  EXPECT_EQ(menuItems[0].text, "保存所选草稿(&S)");
  EXPECT_TRUE(menuItems[0].enabled);
  EXPECT_FALSE(menuByKeyboard) << "opened by the mouse: nothing highlighted";
  EXPECT_EQ(menuOwner, app::draftListWindow()->handle());
  ASSERT_TRUE(waitForBatch());

  EXPECT_EQ(savedFile("甲.srt"), savedBytesOf("甲"));
  EXPECT_EQ(savedFile("乙.srt"), savedBytesOf("乙"));
  EXPECT_EQ(savedFile("丙.srt"), "an earlier save") << "a draft without rows replaces nothing";
  EXPECT_EQ(status(), "已保存 2 个草稿，1 个无法读取（原因见 无法保存的草稿.txt）");
  EXPECT_EQ(savedFile("无法保存的草稿.txt"), "\xEF\xBB\xBF草稿：丙  草稿已加密，无法读取字幕\r\n");
  EXPECT_EQ(saves.names(),
            (std::vector<std::string>{"丙.srt", "乙.srt", "无法保存的草稿.txt", "甲.srt"}))
      << "nothing else, no temporary file, nothing for the draft not selected";
}

// Two drafts of one batch whose files take one name: the second timeline "B" of project "X" and
// a draft of its own named "X.B". The one saved first keeps its file; the other is named in the
// report, not written over it.
TEST_F(DraftBatchSaveTest, TwoDraftsOfOneFileNameDoNotWriteOverEachOther) {
  const std::filesystem::path project = drafts.path() / "X";
  writeProjectJson(project, projectJsonText("T1", {{"T1", "A"}, {"T2", "B"}}));
  writeText(project / "Timelines/T1/draft_info.json", draftWithSubtitles({"主时间线"}));
  writeText(project / "Timelines/T2/draft_info.json", draftWithSubtitles({"时间线 B"}));
  writeText(project / "draft_content.json", draftWithSubtitles({"旧的"}));
  drafts.writeFile("X.B/draft_content.json", draftWithSubtitles({"另一个草稿"}));
  listDrafts(3);
  pressWith(VK_CONTROL, 'A');
  rightClick(0);
  ASSERT_TRUE(waitForBatch());
  EXPECT_EQ(saves.names(), (std::vector<std::string>{"X.B.srt", "X.srt", "无法保存的草稿.txt"}));
  const std::string report = savedFile("无法保存的草稿.txt");
  EXPECT_NE(report.find("X.B.srt 与另一个草稿的文件同名，未保存"), std::string::npos) << report;
  EXPECT_NE(status().find("1 个草稿与其他草稿的文件同名未保存"), std::string::npos) << status();
}

// The content page's choices reach every draft of a batch as they reach Save: with captions only,
// a draft of captions is saved and one of other texts writes nothing and is named.
TEST_F(DraftBatchSaveTest, TheContentChoicesReachEveryDraft) {
  std::string captions = draftWithSubtitles({"字幕一", "字幕二"});
  for (size_t at = 0; (at = captions.find(R"({"content")", at)) != std::string::npos; at += 20) {
    captions.insert(at + 1, R"("type":"subtitle",)");
  }
  drafts.writeFile("字幕/draft_content.json", captions);
  drafts.writeFile("标题/draft_content.json", draftWithSubtitles({"片头标题"}));
  saves.writeFile("标题.srt", "an earlier save");
  app::mainWindow().comboBox(app::kSavedTextsList).setSelection(1);
  listDrafts(2);
  selectDrafts({"字幕", "标题"});
  rightClick(draftRow("字幕"));
  ASSERT_TRUE(waitForBatch());

  EXPECT_EQ(savedFile("字幕.srt"), savedBytesOf("字幕"));
  EXPECT_EQ(savedFile("标题.srt"), "an earlier save");
  EXPECT_EQ(status(), "已保存 1 个草稿，1 个没有所选的文字（原因见 无法保存的草稿.txt）");
  EXPECT_EQ(savedFile("无法保存的草稿.txt"), "\xEF\xBB\xBF草稿：标题  没有所选的文字\r\n");
}

// A batch saves drafts the user is not looking at: a file the program did not write is left,
// counted and named, however new its draft; one changed since the program wrote it too. Once
// nothing is left to report, the earlier report goes.
TEST_F(DraftBatchSaveTest, AFileTheProgramDidNotWriteIsLeftWhateverTheDraftsTime) {
  const auto draftFile =
      drafts.writeFile("甲/draft_content.json", draftWithSubtitles({"一", "二"}));
  drafts.writeFile("乙/draft_content.json", draftWithSubtitles({"三"}));
  const int64_t draftTime = std::time(nullptr) - 3600;
  const std::string edited =
      "\xEF\xBB\xBF"
      "1\r\n00:00:00,000 --> 00:00:01,500\r\n一（改）";
  const auto file = saves.writeFile("甲.srt", edited);
  ASSERT_TRUE(setLastWrite(file, draftTime - 60));
  ASSERT_TRUE(setLastWrite(draftFile, draftTime));
  listDrafts(2);
  const auto batch = [&] {
    selectDrafts({"甲", "乙"});
    rightClick(draftRow("甲"));
    return waitForBatch();
  };

  ASSERT_TRUE(batch());
  EXPECT_EQ(savedFile("甲.srt"), edited);
  EXPECT_EQ(savedFile("乙.srt"), savedBytesOf("乙"));
  EXPECT_EQ(status(),
            "已保存 1 个草稿，1 个不是本程序保存的文件未覆盖（原因见 无法保存的草稿.txt）");
  EXPECT_EQ(savedFile("无法保存的草稿.txt"),
            "\xEF\xBB\xBF已有 甲.srt（不是本程序保存的），未覆盖\r\n");

  std::filesystem::remove(file);
  ASSERT_TRUE(batch());
  EXPECT_EQ(savedFile("甲.srt"), savedBytesOf("甲"));
  EXPECT_EQ(status(), "已保存 2 个草稿");
  EXPECT_EQ(saves.names(), (std::vector<std::string>{"乙.srt", "甲.srt"})) << "no report left";

  saves.writeFile("甲.srt", edited);
  ASSERT_TRUE(setLastWrite(draftFile, std::time(nullptr) + 60));
  ASSERT_TRUE(batch());
  EXPECT_EQ(savedFile("甲.srt"), edited) << "changed since the program wrote it";
  EXPECT_EQ(status(), "已保存 1 个草稿，1 个已有修改过的文件未覆盖（原因见 无法保存的草稿.txt）");
}

// The batch writes what the table would save: the corrections kept for each draft.
TEST_F(DraftBatchSaveTest, EveryDraftCarriesItsKeptCorrections) {
  drafts.writeFile(
      "甲/draft_content.json",
      draftText("D-甲", {{"S1", "T1", 0, 1000000, "一"}, {"S2", "T2", 1000000, 1000000, "二"}}));
  drafts.writeFile("乙/draft_content.json", draftText("D-乙", {{"S3", "T3", 0, 1000000, "三"}}));
  listDrafts(2);
  doubleClickDraft("甲");
  correctText(1, L"二（改）");
  selectDrafts({"甲", "乙"});
  rightClick(draftRow("乙"));
  ASSERT_TRUE(waitForBatch());
  EXPECT_EQ(status(), "已保存 2 个草稿");
  EXPECT_NE(savedFile("甲.srt").find("二（改）"), std::string::npos) << savedFile("甲.srt");
  EXPECT_EQ(savedFile("乙.srt"), savedBytesOf("乙"));
}

// A draft without subtitles is counted as the report names it; a save folder that is a file is
// said to be one.
TEST_F(DraftBatchSaveTest, TheSummaryNamesWhatTheReportSays) {
  drafts.writeFile("甲/draft_content.json", draftWithSubtitles({"一"}));
  drafts.writeFile("空/draft_content.json", R"({"materials":{"texts":[]},"tracks":[]})");
  listDrafts(2);
  selectDrafts({"甲", "空"});
  rightClick(draftRow("甲"));
  ASSERT_TRUE(waitForBatch());
  EXPECT_EQ(status(), "已保存 1 个草稿，1 个无字幕工程（原因见 无法保存的草稿.txt）");
  EXPECT_EQ(savedFile("无法保存的草稿.txt"), "\xEF\xBB\xBF草稿：空  无字幕工程\r\n");
}

// A report that cannot be written says why. Wine, run as root here, writes into a folder whatever
// its read-only attribute or permissions say: a folder in the report's place stands in for one
// that refuses it.
TEST_F(DraftBatchSaveTest, AReportThatCannotBeWrittenSaysWhy) {
  drafts.writeFile("丙/draft_content.json", std::string(5000, 'Q') + "==");
  saves.makeFolder("无法保存的草稿.txt");
  listDrafts(1);
  selectDrafts({"丙"});
  rightClick(draftRow("丙"));
  ASSERT_TRUE(waitForBatch());
  const std::string start = "已保存 0 个草稿，1 个无法读取；无法保存的草稿.txt 无法写入：";
  EXPECT_TRUE(status().starts_with(start)) << status();
  EXPECT_GT(status().size(), start.size()) << "the system's reason follows";
}

// Ctrl+A takes every row; the menu key and Shift+F10 open the menu below the focused row.
TEST_F(DraftBatchSaveTest, TheKeyboardSelectsAllAndOpensTheMenu) {
  for (const char* name : {"一", "二", "三"})
    drafts.writeFile(std::string(name) + "/draft_content.json", draftWithSubtitles({name}));
  listDrafts(3);
  answer = -1;  // closed without a choice
  click(draftList().handle(), rowCentre(1));
  pressWith(VK_CONTROL, 'A');
  EXPECT_EQ(selectedNames().size(), 3u);

  pressKey(draftList().handle(), VK_APPS);
  EXPECT_EQ(menusShown, 1) << "the menu key";
  EXPECT_TRUE(menuByKeyboard);
  RECT row{};
  row.left = LVIR_BOUNDS;
  SendMessageW(draftList().handle(), LVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&row));
  POINT below{row.left, row.bottom};
  ClientToScreen(draftList().handle(), &below);
  EXPECT_EQ(menuPoint.x, below.x);
  EXPECT_EQ(menuPoint.y, below.y);

  pressWith(VK_SHIFT, VK_F10);
  EXPECT_EQ(menusShown, 2) << "Shift+F10";
  EXPECT_TRUE(menuByKeyboard);
  EXPECT_EQ(app::batchSaveFinished(), nullptr) << "no choice, no batch";
}

// The user closes the program in the middle of a batch: it stops between two drafts, the program
// ends with 0, and every file in the save folder is whole.
TEST_F(DraftBatchSaveTest, ClosingDuringABatchStopsItBetweenTwoDraftsAndLeavesNoPartFile) {
  std::vector<std::string> names;
  for (int i = 0; i < 6; ++i) {
    names.push_back("草稿" + std::to_string(i));
    drafts.writeFile(names.back() + "/draft_content.json", draftWithSubtitles({names.back()}));
  }
  listDrafts(6);
  OwnedHandle reachedEvent(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  const HANDLE reached = reachedEvent.get();
  // The thread waits before its third draft until the program asks it to stop.
  app::batchSaveProbe() = [reached](size_t index, HANDLE stop) {
    if (index != 2) return;
    SetEvent(reached);
    WaitForSingleObject(stop, 30000);
  };
  click(draftList().handle(), rowCentre(0));
  pressWith(VK_CONTROL, 'A');
  rightClick(0);
  ASSERT_TRUE(pumpUntil([&] { return WaitForSingleObject(reached, 0) == WAIT_OBJECT_0; }));
  ASSERT_TRUE(pumpUntil([&] { return status() == "正在保存 2/6"; })) << status();
  reachedEvent.reset();

  const QuestionAnswers answers({IDNO, IDYES});
  // 否 keeps the program and the batch, which stays where it waits.
  PostMessageW(window, WM_CLOSE, 0, 0);
  ASSERT_TRUE(pumpUntil([&] { return answers.asked().size() == 1; }));
  pumpMessages();
  EXPECT_TRUE(IsWindow(window));
  EXPECT_EQ(saves.names().size(), 2u);
  const ULONGLONG closing = GetTickCount64();
  PostMessageW(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(gui::runMessageLoop(), 0);
  std::printf("closed during a batch in %llu ms\n", GetTickCount64() - closing);
  ASSERT_EQ(answers.asked().size(), 2u);
  for (const AskedQuestion& question : answers.asked()) {
    EXPECT_EQ(question.text, "正在保存 2/6 个草稿，确定退出？");
    EXPECT_EQ(question.buttons.size(), 2u) << "是 and 否";
    EXPECT_EQ(question.owner, window);
  }
  EXPECT_EQ(app::batchSaveFinished(), nullptr) << "the batch went with the window";
  const std::vector<std::string> files = saves.names();
  ASSERT_EQ(files.size(), 2u) << "the two drafts before the stop, and nothing else";
  for (const std::string& file : files) {
    const std::string name = file.substr(0, file.size() - 4);
    EXPECT_EQ(savedFile(file), savedBytesOf(name)) << file << " is whole";
  }
}

}  // namespace
}  // namespace talvoren::test
