#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "app/control_names.h"
#include "desktop/start_rules.h"
#include "draft_test_drafts.h"
#include "gui/folder_browser.h"

namespace talvoren::test {
namespace {

// The folder dialog answered by the test, as a user would answer it; the real one comes back.
class DraftFolderBrowseTest : public DraftWindowsTest {
 protected:
  void SetUp() override {
    DraftWindowsTest::SetUp();
    saved = std::exchange(gui::folderBrowser(), [this](HWND owner, std::string_view prompt,
                                                       std::string_view startFolder) {
      ++asked;
      seenOwner = owner;
      seenPrompt = prompt;
      seenStart = startFolder;
      return answer;
    });
  }
  void TearDown() override {
    gui::folderBrowser() = std::move(saved);
    DraftWindowsTest::TearDown();
  }
  // The user's click on the browse button.
  void clickBrowse() {
    const HWND button = app::mainWindow().control(app::kBrowseDraftFolderButton).handle();
    click(button, {12, 12});
  }
  std::string draftFolderBox() { return app::mainWindow().edit(app::kDraftFolderBox).text(); }

  gui::FolderBrowser saved;
  std::string answer;
  int asked = 0;
  HWND seenOwner = nullptr;
  std::string seenPrompt;
  std::string seenStart;
};

TEST_F(DraftFolderBrowseTest, AsksWithItsPromptOwnedByTheActiveWindow) {
  SetActiveWindow(window);
  pumpMessages();
  answer = "";
  clickBrowse();
  ASSERT_EQ(asked, 1);
  EXPECT_EQ(seenPrompt, "请选择‘com.lveditor.draft’文件夹");
  EXPECT_EQ(seenOwner, window);
}

TEST_F(DraftFolderBrowseTest, TheChosenFolderGetsATrailingBackslash) {
  const struct {
    const char* chosen;
    const char* box;
  } cases[] = {
      {"C:\\Users\\user1\\drafts", "C:\\Users\\user1\\drafts\\"},
      {"D:\\", "D:\\\\"},  // a drive root gets its second backslash
      {"E:\\草稿 😀", "E:\\草稿 😀\\"},
  };
  for (const auto& c : cases) {
    answer = c.chosen;
    clickBrowse();
    EXPECT_EQ(draftFolderBox(), c.box) << c.chosen;
  }
}

TEST_F(DraftFolderBrowseTest, CancellingLeavesTheBoxAndTheListAsTheyWere) {
  drafts.makeFolder("A");
  listDrafts(1);
  const std::string before = draftFolderBox();
  answer = "";
  clickBrowse();
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(draftFolderBox(), before);
  EXPECT_EQ(column(draftList(), 0), (std::vector<std::string>{"A（无草稿文件）"}));
}

// A first start's word on choosing a draft folder goes once one is chosen; any other status text
// stays, and so does the word when the dialog is cancelled.
TEST_F(DraftFolderBrowseTest, TheWordOnChoosingAFolderGoesOnceOneIsChosen) {
  const std::string noFolder(kNoDraftFolderFoundStatus);
  const struct {
    std::string before;
    std::string answer;
    std::string after;
  } cases[] = {
      {noFolder, drafts.text() + "A", std::string(kWelcomeStatus)},
      {noFolder, "", noFolder},
      {" 草稿：A  解析成功！[ 4/ 4]", drafts.text() + "A", " 草稿：A  解析成功！[ 4/ 4]"},
  };
  drafts.makeFolder("A");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.before + " / " + c.answer);
    app::showStatusText(c.before);
    answer = c.answer;
    clickBrowse();
    EXPECT_EQ(status(), c.after);
  }
}

// The chosen folder's drafts replace the rows at once, without a restart; a listing still under
// way when the choice is made is stopped first.
TEST_F(DraftFolderBrowseTest, AChosenFolderIsListedAtOnceReplacingTheRows) {
  drafts.makeFolder("A");
  listDrafts(1);
  TempFolder other;
  other.makeFolder("新草稿");
  other.makeFolder("另一个");
  for (TempFolder* folder : {&other, &drafts, &other}) {
    answer = folder->text().substr(0, folder->text().size() - 1);
    clickBrowse();
    ASSERT_TRUE(waitForDraftListing());
    std::vector<std::string> paths = column(draftList(), 1);
    std::sort(paths.begin(), paths.end());
    const std::vector<std::string> expected =
        folder == &drafts
            ? std::vector<std::string>{drafts.text() + "A"}
            : std::vector<std::string>{other.text() + "另一个", other.text() + "新草稿"};
    EXPECT_EQ(paths, expected);
  }
  // Chosen twice in a row: the second choice comes while the first listing may still run.
  answer = "C:\elsewhere-not-there";
  clickBrowse();
  answer = drafts.text().substr(0, drafts.text().size() - 1);
  clickBrowse();
  ASSERT_TRUE(waitForDraftListing());
  EXPECT_EQ(column(draftList(), 1), (std::vector<std::string>{drafts.text() + "A"}));
}

// What the real dialog showed, read while it is open; then it is cancelled as a user would.
struct SeenDialog {
  HWND dialog = nullptr;
  HWND owner = nullptr;
  bool showsPrompt = false;
  bool hasEditField = false;
};
SeenDialog seenDialog;

BOOL CALLBACK lookAtChild(HWND child, LPARAM) {
  wchar_t className[32] = {};
  GetClassNameW(child, className, 32);
  if (std::wstring(className) == L"Edit") seenDialog.hasEditField = true;
  if (textOf(child) == "请选择‘com.lveditor.draft’文件夹") seenDialog.showsPrompt = true;
  return TRUE;
}

BOOL CALLBACK findDialog(HWND top, LPARAM) {
  wchar_t className[32] = {};
  GetClassNameW(top, className, 32);
  if (std::wstring(className) != L"#32770" || !IsWindowVisible(top)) return TRUE;
  seenDialog.dialog = top;
  return FALSE;
}

void CALLBACK cancelTheDialog(HWND, UINT, UINT_PTR id, DWORD) {
  EnumThreadWindows(GetCurrentThreadId(), findDialog, 0);
  if (!seenDialog.dialog) return;  // not open yet: the timer comes again
  KillTimer(nullptr, id);
  seenDialog.owner = GetWindow(seenDialog.dialog, GW_OWNER);
  EnumChildWindows(seenDialog.dialog, lookAtChild, 0);
  PostMessageW(seenDialog.dialog, WM_COMMAND, IDCANCEL, 0);
}

using RealFolderDialogTest = DraftWindowsTest;

TEST_F(RealFolderDialogTest, ShowsThePromptAndAnEditFieldOwnedByItsOwnerAndCancels) {
  seenDialog = {};
  SetTimer(nullptr, 0, 50, cancelTheDialog);
  EXPECT_EQ(gui::browseForFolder(window, "请选择‘com.lveditor.draft’文件夹", ""), "");
  ASSERT_NE(seenDialog.dialog, nullptr);
  EXPECT_EQ(seenDialog.owner, window);
  EXPECT_TRUE(seenDialog.showsPrompt);
  EXPECT_TRUE(seenDialog.hasEditField);
}

// What a user does who only confirms: the folder the dialog opened at is the one chosen.
void CALLBACK confirmTheDialog(HWND, UINT, UINT_PTR id, DWORD) {
  seenDialog = {};
  EnumThreadWindows(GetCurrentThreadId(), findDialog, 0);
  if (!seenDialog.dialog) return;  // not open yet: the timer comes again
  KillTimer(nullptr, id);
  PostMessageW(seenDialog.dialog, WM_COMMAND, IDOK, 0);
}

// Not the desktop: the folder the box shows, or the nearest one above it that is there; and the
// focus back on the button that opened the dialog, pressed from the keyboard.
TEST_F(RealFolderDialogTest, OpensAtTheFolderTheBoxShowsAndGivesTheFocusBack) {
  drafts.makeFolder("子 文件夹");
  const struct {
    std::string box;
    std::string opened;
  } cases[] = {
      {drafts.text(), drafts.text()},
      {drafts.text() + "子 文件夹\\", drafts.text() + "子 文件夹\\"},
      {drafts.text() + "不在了\\更深\\", drafts.text()},
  };
  const HWND button = app::mainWindow().control(app::kBrowseDraftFolderButton).handle();
  for (const auto& c : cases) {
    app::mainWindow().edit(app::kDraftFolderBox).setText(c.box);
    SetTimer(nullptr, 0, 50, confirmTheDialog);
    SetFocus(button);
    pressKey(button, VK_SPACE);
    ASSERT_NE(seenDialog.dialog, nullptr) << c.box;
    EXPECT_FALSE(IsWindow(seenDialog.dialog));
    EXPECT_EQ(app::mainWindow().edit(app::kDraftFolderBox).text(), c.opened) << c.box;
    EXPECT_EQ(GetFocus(), button) << c.box;
  }
}

}  // namespace
}  // namespace talvoren::test
