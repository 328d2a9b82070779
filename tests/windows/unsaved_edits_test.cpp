#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/saving_handlers.h"
#include "app/shared_state.h"
#include "draft_test_drafts.h"
#include "gui/save_file_dialog.h"
#include "painted_list.h"
#include "platform/file_bytes.h"

namespace talvoren::test {
namespace {

constexpr int kSubRipStyle = 1;
constexpr int kTimedMode = 2;
const std::string kMark = "\xEF\xBB\xBF";
// Draft A as SubRip, with its first subtitle as the user corrected it.
const std::string kEditedA = kMark +
                             "1\r\n00:00:00,000 --> 00:00:01,500\r\n甲一改\r\n\r\n"
                             "2\r\n00:00:01,500 --> 00:00:03,000\r\n甲二";
// Named as the list shows the draft.
const std::string kQuestion = "“A”的字幕已修改，是否保存？";
const std::string kMarkedA = " 草稿：*A  字幕已修改，未保存";

// The main window and the draft list with drafts A and B, saving SubRip into a folder of the
// test's own; A is in the table, its first subtitle being edited by the user.
class UnsavedEditsTest : public DraftWindowsTest {
 protected:
  void SetUp() override {
    DraftWindowsTest::SetUp();
    app::sharedState().cellEdit = {};
    drafts.writeFile("A/draft_content.json", draftWithSubtitles({"甲一", "甲二"}));
    drafts.writeFile("B/draft_content.json", draftWithSubtitles({"乙一"}));
    app::mainWindow().edit(app::kSaveFolderBox).setText(saved.text());
    app::mainWindow().comboBox(app::kSaveStyleList).setSelection(kSubRipStyle);
    app::mainWindow().comboBox(app::kAutoSaveModeList).setSelection(0);
    listDrafts(2);
    doubleClickDraft("A");
    ASSERT_EQ(column(table(), 1), (std::vector<std::string>{"甲一", "甲二"}));
  }

  HWND editorWindow() { return app::mainWindow().edit(app::kCellEditor).handle(); }
  // The first subtitle opened by a double-click and "改" typed after it; the editor stays open.
  void typeIntoFirstRow() {
    RECT cell{};
    cell.top = 1;
    cell.left = LVIR_BOUNDS;
    SendMessageW(table().handle(), LVM_GETSUBITEMRECT, 0, reinterpret_cast<LPARAM>(&cell));
    doubleClick(table().handle(), {(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2});
    ASSERT_EQ(GetFocus(), editorWindow());
    PostMessageW(editorWindow(), WM_CHAR, L'改', 1);
    pumpMessages();
  }
  void editFirstRow() {
    const std::string before = table().cell(0, 1);
    typeIntoFirstRow();
    pressKey(editorWindow(), VK_RETURN);
    ASSERT_EQ(table().cell(0, 1), before + "改");
  }
  // A opened again with the draft's own words: its kept corrections forgotten, the edits on show
  // dropped.
  void reopenUncorrectedA() {
    std::filesystem::remove_all(FreshRunDirectory::correctionsFolder());
    const QuestionAnswers drop({IDNO});
    doubleClickDraft("A");
  }
  std::string savedFile(const std::string& name) { return fileBytes(saved.text() + name); }
  std::vector<std::string> selectedDrafts() {
    std::vector<std::string> names;
    for (const int row : draftList().selectedRows()) names.push_back(app::draftInRow(row)->name);
    return names;
  }

  TempFolder saved;
};

TEST_F(UnsavedEditsTest, AnEditMarksTheDraftInTheStatusBarUntilASaveWritesIt) {
  EXPECT_EQ(status(), " 草稿：A  解析成功！[ 2/ 2]");
  // Opened and left as it was: no edit.
  typeIntoFirstRow();
  SendMessageW(editorWindow(), WM_CHAR, VK_BACK, 1);
  pressKey(editorWindow(), VK_RETURN);
  EXPECT_EQ(status(), " 草稿：A  解析成功！[ 2/ 2]");
  EXPECT_FALSE(app::sharedState().unsaved.any());

  editFirstRow();
  EXPECT_EQ(status(), kMarkedA);
  EXPECT_TRUE(app::sharedState().unsaved.any());
  // A save that fails keeps the edits unsaved (a save folder is made again only where its parent
  // is there).
  app::mainWindow().edit(app::kSaveFolderBox).setText(saved.text() + "gone\\missing\\");
  click(app::mainWindow().control(app::kSaveButton).handle(), {10, 10});
  EXPECT_TRUE(status().starts_with(" A.srt  保存失败：")) << status();
  EXPECT_TRUE(app::sharedState().unsaved.any());
  app::mainWindow().edit(app::kSaveFolderBox).setText(saved.text());
  click(app::mainWindow().control(app::kSaveButton).handle(), {10, 10});
  EXPECT_EQ(status(), " A.srt  保存成功！");
  EXPECT_FALSE(app::sharedState().unsaved.any());
  EXPECT_EQ(savedFile("A.srt"), kEditedA);
}

// Every save writes what the editor shows into its row first, so that it saves what the user sees;
// the editor stays open where it was.
TEST_F(UnsavedEditsTest, ASaveWithTheEditorStillOpenSavesItsTextInItsOwnRow) {
  std::vector<std::string> dialogs;
  const gui::SaveFileDialog realDialog =
      std::exchange(gui::saveFileDialog(), [&](HWND, const gui::SaveFileRequest&) {
        dialogs.push_back(saved.text() + "elsewhere.srt");
        return dialogs.back();
      });
  const struct {
    const char* how;
    std::function<void()> save;
    const char* file;
  } cases[] = {
      {"Ctrl+S",
       [] {
         BYTE state[256] = {};
         GetKeyboardState(state);
         state[VK_CONTROL] = 0x80;
         SetKeyboardState(state);
         pressKey(GetFocus(), 'S');
         state[VK_CONTROL] = 0;
         SetKeyboardState(state);
       },
       "A.srt"},
      {"a timed save",
       [] {
         app::mainWindow().comboBox(app::kAutoSaveModeList).setSelection(kTimedMode);
         PostMessageW(app::mainWindow().handle(), WM_TIMER,
                      app::mainWindow().timer(app::kAutoSaveTimer).id(), 0);
         pumpMessages();
         app::mainWindow().comboBox(app::kAutoSaveModeList).setSelection(0);
       },
       "A.srt"},
      {"Save As", [] { app::saveTableAs(); }, "elsewhere.srt"},
  };
  for (const auto& c : cases) {
    reopenUncorrectedA();
    std::filesystem::remove_all(saved.path());
    std::filesystem::create_directories(saved.path());
    typeIntoFirstRow();
    c.save();
    EXPECT_EQ(savedFile(c.file), kEditedA) << c.how;
    EXPECT_EQ(table().cell(0, 1), "甲一改") << c.how;
    EXPECT_FALSE(app::sharedState().unsaved.any()) << c.how;
    if (std::string(c.how) != "Save As") {
      EXPECT_EQ(GetFocus(), editorWindow()) << c.how << ": the editor stays open";
    }
  }
  EXPECT_EQ(dialogs.size(), 1u);
  gui::saveFileDialog() = realDialog;
}

// Before another draft (or the same one again) replaces an edited table the user is asked:
// 是 saves as Save does and goes on, 否 goes on without saving, 取消 keeps the table and its edits.
// The correction is kept either way: A opened again shows it, marked unsaved where no file holds
// it.
TEST_F(UnsavedEditsTest, ADraftSwitchAsksAndDoesWhatTheAnswerSays) {
  const struct {
    int answer;
    const char* draft;
    bool replaced;
    bool savedA;
  } cases[] = {
      {IDYES, "B", true, true}, {IDNO, "B", true, false}, {IDCANCEL, "B", false, false},
      {IDYES, "A", true, true}, {IDNO, "A", true, false}, {IDCANCEL, "A", false, false},
  };
  for (const auto& c : cases) {
    const std::string where = std::string(c.draft) + ", answer " + std::to_string(c.answer);
    reopenUncorrectedA();
    std::filesystem::remove(saved.path() / "A.srt");
    // The edit is still open in the editor when the user turns to the draft list.
    typeIntoFirstRow();
    const QuestionAnswers answers({c.answer});
    doubleClickDraft(c.draft);
    ASSERT_EQ(answers.asked().size(), 1u) << where;
    const AskedQuestion& question = answers.asked().front();
    EXPECT_EQ(question.text, kQuestion) << where;
    EXPECT_EQ(question.buttons.size(), 3u) << where << ": 是, 否 and 取消";
    EXPECT_EQ(question.owner, window) << where;
    EXPECT_EQ(savedFile("A.srt"), c.savedA ? kEditedA : "") << where;
    const std::string shown = c.replaced ? c.draft : "A";
    EXPECT_EQ(app::sharedState().currentDraftName, shown) << where;
    EXPECT_EQ(selectedDrafts(), std::vector<std::string>{shown}) << where;
    if (c.replaced) {
      const bool againA = c.draft == std::string("A");
      EXPECT_EQ(app::sharedState().unsaved.any(), againA && !c.savedA) << where;
      EXPECT_EQ(table().cell(0, 1), againA ? "甲一改" : "乙一") << where;
    } else {
      EXPECT_TRUE(app::sharedState().unsaved.any()) << where;
      EXPECT_EQ(table().cell(0, 1), "甲一改") << where;
      EXPECT_EQ(status(), kMarkedA) << where;
      // Dropped by the next round's question.
      const QuestionAnswers drop({IDNO});
      doubleClickDraft("B");
    }
  }
}

TEST_F(UnsavedEditsTest, AYesWhoseSaveFailsKeepsTheTableAndSaysWhy) {
  editFirstRow();
  app::mainWindow().edit(app::kSaveFolderBox).setText(saved.text() + "gone\\missing\\");
  const QuestionAnswers answers({IDYES});
  doubleClickDraft("B");
  ASSERT_EQ(answers.asked().size(), 1u);
  EXPECT_TRUE(status().starts_with(" A.srt  保存失败：")) << status();
  EXPECT_EQ(table().cell(0, 1), "甲一改");
  EXPECT_EQ(app::sharedState().currentDraftName, "A");
  EXPECT_EQ(selectedDrafts(), std::vector<std::string>{"A"});
}

// 取消 from the draft list leaves the user in the list, where the double-click was, though the
// question's box gives the activation back to the main window, its owner.
TEST_F(UnsavedEditsTest, CancelFromTheListKeepsTheFocusInTheList) {
  editFirstRow();
  const HWND listWindow = app::draftListWindow()->handle();
  SetActiveWindow(listWindow);
  SetFocus(draftList().handle());
  pumpMessages();
  const QuestionAnswers answers({IDCANCEL});
  doubleClickDraft("B");
  ASSERT_EQ(answers.asked().size(), 1u);
  EXPECT_EQ(answers.asked().front().text, kQuestion);
  EXPECT_EQ(app::sharedState().currentDraftName, "A");
  EXPECT_EQ(GetActiveWindow(), listWindow);
  EXPECT_EQ(GetFocus(), draftList().handle());
}

TEST_F(UnsavedEditsTest, ATableWithoutEditsIsReplacedWithoutAQuestion) {
  const QuestionAnswers answers({IDCANCEL});
  typeIntoFirstRow();
  pressKey(editorWindow(), VK_ESCAPE);
  doubleClickDraft("B");
  EXPECT_EQ(table().cell(0, 1), "乙一");
  editFirstRow();  // a row of B's
  click(app::mainWindow().control(app::kSaveButton).handle(), {10, 10});
  doubleClickDraft("A");
  EXPECT_EQ(table().cell(0, 1), "甲一");
  EXPECT_TRUE(answers.asked().empty());
}

TEST_F(UnsavedEditsTest, TheShownDraftsRowIsSelectedInTheDraftList) {
  EXPECT_EQ(selectedDrafts(), std::vector<std::string>{"A"});
  // Opened from the keyboard: Enter on the focused row.
  draftList().selectRows({draftRow("B")}, draftRow("B"));
  pressKey(draftList().handle(), VK_RETURN);
  EXPECT_EQ(app::sharedState().currentDraftName, "B");
  EXPECT_EQ(selectedDrafts(), std::vector<std::string>{"B"});
  // The user's own selection stands until the next draft is opened.
  draftList().selectRows({0, 1}, 0);
  doubleClickDraft("A");
  EXPECT_EQ(selectedDrafts(), std::vector<std::string>{"A"});
  EXPECT_EQ(draftList().focusedRow(), draftRow("A"));
  // Still marked while the user works in the main window: its row painted apart from the others.
  SetActiveWindow(window);
  SetFocus(table().handle());
  pumpMessages();
  ASSERT_NE(GetFocus(), draftList().handle());
  const PaintedList painted(draftList().handle());
  EXPECT_NE(painted.background(painted.cell(draftRow("A"), 0)),
            painted.background(painted.cell(draftRow("B"), 0)));
}

// Closing asks as a draft switch does: 是 saves and closes, 否 closes, 取消 keeps the program and
// the edits.
TEST_F(UnsavedEditsTest, ClosingAsksAndDoesWhatTheAnswerSays) {
  editFirstRow();
  {
    const QuestionAnswers keep({IDCANCEL});
    PostMessageW(window, WM_CLOSE, 0, 0);
    ASSERT_TRUE(pumpUntil([&] { return keep.asked().size() == 1; }));
    pumpMessages();
    EXPECT_EQ(keep.asked().front().text, kQuestion);
    EXPECT_TRUE(IsWindow(window));
    EXPECT_EQ(table().cell(0, 1), "甲一改");
    EXPECT_TRUE(app::sharedState().unsaved.any());
    EXPECT_TRUE(saved.names().empty());
  }
  for (const int answer : {IDYES, IDNO}) {
    if (answer == IDNO) {
      ASSERT_TRUE(app::loadMainWindow());
      window = app::mainWindow().handle();
      app::mainWindow().edit(app::kSaveFolderBox).setText(saved.text());
      listDrafts(2);
      doubleClickDraft("A");
      editFirstRow();
      std::filesystem::remove(saved.path() / "A.srt");
    }
    const QuestionAnswers answers({answer});
    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(gui::runMessageLoop(), 0);
    EXPECT_FALSE(IsWindow(window));
    ASSERT_EQ(answers.asked().size(), 1u) << answer;
    EXPECT_EQ(answers.asked().front().text, kQuestion) << answer;
    if (answer == IDYES) {
      EXPECT_EQ(savedFile("A.srt"), kEditedA);
    } else {
      EXPECT_TRUE(saved.names().empty()) << "否 writes nothing";
    }
  }
}

// Logging off asks as closing does, and only 取消 keeps the session from ending; the program's
// end then comes from the system, not from here.
TEST_F(UnsavedEditsTest, LoggingOffAsksAndOnlyCancelKeepsTheSession) {
  editFirstRow();
  const struct {
    int answer;
    LRESULT sessionMayEnd;
    bool saved;
  } cases[] = {{IDCANCEL, FALSE, false}, {IDNO, TRUE, false}, {IDYES, TRUE, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    const QuestionAnswers answers({c.answer});
    EXPECT_EQ(SendMessageW(window, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF), c.sessionMayEnd);
    ASSERT_EQ(answers.asked().size(), 1u);
    EXPECT_EQ(answers.asked().front().text, kQuestion);
    EXPECT_TRUE(IsWindow(window));
    EXPECT_EQ(saved.names().empty(), !c.saved);
  }
  EXPECT_EQ(savedFile("A.srt"), kEditedA);
  const QuestionAnswers none({IDCANCEL});
  EXPECT_EQ(SendMessageW(window, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF), TRUE);
  EXPECT_TRUE(none.asked().empty()) << "nothing left to save";
}

}  // namespace
}  // namespace talvoren::test
