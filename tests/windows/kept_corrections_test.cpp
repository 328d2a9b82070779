/*
 * Tests that text corrections typed into the subtitle table are kept in a per-draft file under the
 * corrections folder beside config.ini and applied again on later opens. The file is named after
 * the draft id, not its folder. Each test writes drafts into the fixture's draft folder, lists and
 * opens them through the draft list, then edits cells and reopens. Reopening checks where the kept
 * corrections land after other drafts, restarts, editor rewrites, restores, an unreadable file and
 * a corrections folder that cannot be written.
 */
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "app/cell_editing_handlers.h"
#include "app/control_names.h"
#include "app/main_window.h"
#include "app/shared_state.h"
#include "draft_test_drafts.h"
#include "file_times_set.h"
#include "gui/popup_menu.h"
#include "platform/file_bytes.h"
#include "support/draft_versions.h"
#include "support/timeline_project.h"

namespace talvoren::test {
namespace {

// Times are in microseconds: one second per subtitle, back to back from zero.
const std::vector<DraftSubtitle> kFirstVersion = {{"S1", "T1", 0, 1000000, "甲"},
                                                  {"S2", "T2", 1000000, 1000000, "乙"},
                                                  {"S3", "T3", 2000000, 1000000, "丙"},
                                                  {"S4", "T4", 3000000, 1000000, "丁"}};

// Drafts with ids as the editor writes them, saved as SubRip into a folder of the test's own; the
// corrections typed into the table are kept beside config.ini.
class KeptCorrectionsTest : public DraftWindowsTest {
 protected:
  // The save folder is the fixture's own temporary folder, and style index 1 gives the .srt files
  // the later checks read.
  void SetUp() override {
    DraftWindowsTest::SetUp();
    app::mainWindow().edit(app::kSaveFolderBox).setText(saved.text());
    app::mainWindow().comboBox(app::kSaveStyleList).setSelection(1);
  }

  // The draft id is D- plus the folder name, so draft A's corrections go to D-A.json.
  void writeDraft(const std::string& name, const std::vector<DraftSubtitle>& subtitles) {
    drafts.writeFile(name + "/draft_content.json", draftText("D-" + name, subtitles));
  }
  // Draft A listed alone and opened.
  void openFirstVersion() {
    writeDraft("A", kFirstVersion);
    listDrafts(1);
    open("A");
  }
  // Opens a draft, dropping the edits of the one on show if it is asked about them.
  void open(const std::string& name) {
    // Lives until the double click returns, so any question that opening raises is answered No.
    const QuestionAnswers drop({IDNO});
    doubleClickDraft(name);
  }
  // Concatenated as text, so the folder text must already end with its separator.
  std::string savedFile(const std::string& name) { return fileBytes(saved.text() + name); }
  std::filesystem::path correctionsFile(const std::string& draftId) {
    return FreshRunDirectory::correctionsFolder() / toUtf16(draftId + ".json");
  }
  TempFolder saved;
};

TEST_F(KeptCorrectionsTest, ACorrectionSurvivesAnotherDraftAndARestart) {
  writeDraft("A", kFirstVersion);
  writeDraft("B", {{"S9", "T9", 0, 1000000, "别的"}});
  listDrafts(2);
  open("A");
  correctText(1, L"乙（改）");
  ASSERT_EQ(table().cell(1, 1), "乙（改）");
  EXPECT_TRUE(std::filesystem::exists(correctionsFile("D-A"))) << "kept the moment it is written";

  open("B");
  ASSERT_EQ(column(table(), 1), std::vector<std::string>{"别的"});
  EXPECT_EQ(status(), " 草稿：B  解析成功！[ 1/ 1]") << "B has none";
  // The same checks run twice, before and after a restart, so the kept file alone must carry the
  // correction.
  for (const bool restarted : {false, true}) {
    if (restarted) restartProgram();
    open("A");
    EXPECT_EQ(column(table(), 1), (std::vector<std::string>{"甲", "乙（改）", "丙", "丁"}))
        << "restarted " << restarted;
    EXPECT_EQ(status(), " 草稿：A  解析成功！[ 4/ 4]，已载入 1 处修改")
        << "restarted " << restarted;
    // Being reapplied from the kept file does not count as saved: the saved file still holds the
    // draft's words.
    EXPECT_TRUE(app::sharedState().unsaved.any()) << "the file Save writes does not hold it yet";
  }
}

// The editor rewrites the draft: one other subtitle reworded, one removed, every time a second
// later. The correction stays with its subtitle, at its new time; the editor's words stand
// elsewhere.
TEST_F(KeptCorrectionsTest, ACorrectionFollowsItsSubtitleThroughTheEditorsRewrite) {
  openFirstVersion();
  correctText(1, L"乙（改）");
  // The first subtitle is dropped and the rest moved a second later, so the corrected one moves
  // from row 1 to row 0 and from 1 s to 2 s.
  std::vector<DraftSubtitle> next = kFirstVersion;
  next[2].words = "丙（剪映改过）";
  next.erase(next.begin());
  for (DraftSubtitle& subtitle : next) subtitle.start += 1000000;
  writeDraft("A", next);
  open("A");
  EXPECT_EQ(column(table(), 1), (std::vector<std::string>{"乙（改）", "丙（剪映改过）", "丁"}));
  // Start 1000000 plus the one-second shift is 2000000, shown as 00:00:02,000, and the end one
  // second later.
  EXPECT_EQ(table().cell(0, 0), "00:00:02,000 --> 00:00:03,000");
  EXPECT_EQ(status(), " 草稿：A  解析成功！[ 3/ 3]，已载入 1 处修改");
}

TEST_F(KeptCorrectionsTest, ACorrectionOfASubtitleTheEditorRewordedIsSetAsideAndCounted) {
  openFirstVersion();
  correctText(1, L"乙（改）");
  correctText(2, L"丙（改）");
  std::vector<DraftSubtitle> next = kFirstVersion;
  // Only the second subtitle's words change under the editor, so its correction is set aside while
  // the third one's still loads.
  next[1].words = "乙乙";
  writeDraft("A", next);
  open("A");
  EXPECT_EQ(column(table(), 1), (std::vector<std::string>{"甲", "乙乙", "丙（改）", "丁"}));
  EXPECT_EQ(status(), " 草稿：A  解析成功！[ 4/ 4]，已载入 1 处修改，1 处修改因草稿已改动未载入");
}

// The editor saved the draft again with the same bytes: the save after reading writes the
// corrected words, not the draft's.
TEST_F(KeptCorrectionsTest, TheSaveAfterReadingWritesTheCorrections) {
  writeDraft("A", kFirstVersion);
  listDrafts(1);
  // Index 1 of the auto-save list makes opening a draft save it at once.
  app::mainWindow().comboBox(app::kAutoSaveModeList).setSelection(1);
  open("A");
  ASSERT_EQ(status(), " A.srt  首次保存成功！");
  correctText(1, L"乙（改）");
  const auto draftFile = drafts.path() / "A" / "draft_content.json";
  // A write time a minute ahead, with the bytes unchanged, makes the next open save again, this
  // time with the kept correction.
  ASSERT_TRUE(setLastWrite(draftFile, std::time(nullptr) + 60));
  open("A");
  EXPECT_EQ(status(), " A.srt  首次保存成功！，已载入 1 处修改");
  EXPECT_NE(savedFile("A.srt").find("乙（改）"), std::string::npos) << savedFile("A.srt");
  EXPECT_FALSE(app::sharedState().unsaved.any());
}

TEST_F(KeptCorrectionsTest, RestoringPutsTheDraftsWordsBackAndForgetsTheCorrections) {
  openFirstVersion();
  correctText(0, L"甲（改）");
  correctText(1, L"乙（改）");
  correctText(2, L"丙（改）");

  table().selectRows({1}, 1);
  // Ctrl+R restores only the selected row, row 1, to the draft's words.
  pressKeyWith(table().handle(), VK_CONTROL, 'R');
  EXPECT_EQ(column(table(), 1), (std::vector<std::string>{"甲（改）", "乙", "丙（改）", "丁"}));

  std::vector<gui::MenuItem> items;
  // The menu is replaced so the test sees its items and chooses index 3, the whole-draft restore,
  // without a real menu.
  const gui::PopupMenu savedMenu = std::exchange(
      gui::popupMenu(), [&](HWND, POINT, const std::vector<gui::MenuItem>& shown, bool) {
        items = shown;
        return 3;
      });
  {
    const QuestionAnswers yes({IDYES});
    const POINT at{5, 5};
    // Both the button down and up are posted, and pumping them opens the menu and then the
    // question.
    PostMessageW(table().handle(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(at.x, at.y));
    PostMessageW(table().handle(), WM_RBUTTONUP, 0, MAKELPARAM(at.x, at.y));
    pumpMessages();
    ASSERT_EQ(yes.asked().size(), 1u);
    EXPECT_EQ(yes.asked()[0].text, app::restoreWholeDraftQuestion("A"));
  }
  // Put back before the assertions, so a failing check does not leave the replacement in place for
  // later tests.
  gui::popupMenu() = savedMenu;
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(items[2].text, app::kRestoreDraftWordsItem);
  EXPECT_EQ(items[3].text, app::kRestoreWholeDraftItem);
  EXPECT_EQ(column(table(), 1), (std::vector<std::string>{"甲", "乙", "丙", "丁"}));

  open("A");
  EXPECT_EQ(status(), " 草稿：A  解析成功！[ 4/ 4]") << "nothing kept";
  EXPECT_FALSE(std::filesystem::exists(correctionsFile("D-A")));
}

TEST_F(KeptCorrectionsTest, ABrokenCorrectionsFileIsSetAsideAndTheDraftStillReads) {
  writeDraft("A", kFirstVersion);
  listDrafts(1);
  std::filesystem::create_directories(FreshRunDirectory::correctionsFolder());
  // A JSON text cut off after an open bracket, so the reading fails as not JSON.
  writeText(correctionsFile("D-A"), "{\"format\": \"talvoren corrections\", \"folders\": [");
  open("A");
  EXPECT_EQ(table().rowCount(), 4);
  EXPECT_EQ(
      status(),
      " 草稿：A  解析成功！[ 4/ 4]，修改记录无法读取（不是 JSON），已改名为 D-A.json.set-aside");
  EXPECT_FALSE(std::filesystem::exists(correctionsFile("D-A")));
  EXPECT_TRUE(
      std::filesystem::exists(FreshRunDirectory::correctionsFolder() / L"D-A.json.set-aside"));
  // A correction written after the file was set aside goes to a new file and is read back on the
  // next open.
  correctText(1, L"乙（改）");
  open("A");
  EXPECT_EQ(table().cell(1, 1), "乙（改）");
}

// Corrections that cannot be kept beside config.ini are said to be, and the table stays marked
// after a save of its file: the next reading would not carry them.
TEST_F(KeptCorrectionsTest, CorrectionsThatCannotBeKeptSayWhyAndKeepTheMark) {
  // A plain file at the folder's path stops the corrections folder from being created.
  writeText(FreshRunDirectory::correctionsFolder(), "a file where the folder would be");
  openFirstVersion();
  correctText(1, L"乙（改）");
  EXPECT_TRUE(status().starts_with(" 修改无法保存到修改记录：")) << status();
  click(app::mainWindow().control(app::kSaveButton).handle(), {10, 10});
  EXPECT_EQ(status(), " A.srt  保存成功！");
  // The save succeeds but the table stays marked, since the correction could not be kept for the
  // next reading.
  EXPECT_TRUE(app::sharedState().unsaved.any());
  std::filesystem::remove(FreshRunDirectory::correctionsFolder());
}

}  // namespace
}  // namespace talvoren::test
