// Correcting the subtitle table as a person does over a few hundred captions: texts of several
// lines, undo and redo, and the system's Find and Replace dialogs, each reached by real keys.
#include <windows.h>

#include <commctrl.h>
#include <dlgs.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/cell_editing_handlers.h"
#include "app/draft_import.h"
#include "app/shared_state.h"
#include "desktop/text_search.h"
#include "desktop/unsaved_edits.h"
#include "draft_test_drafts.h"
#include "gui/find_dialog.h"
#include "gui/popup_menu.h"
#include "platform/file_bytes.h"
#include "platform/line_breaks.h"
#include "platform/utf16.h"
#include "support/corpus.h"

namespace talvoren::test {
namespace {

constexpr char kTwoLines[] = "community\\nGlobal presence";  // as the draft's JSON writes it
constexpr char kMark[] = "\xE2\x86\xB5";                      // ↵
constexpr char kManySubtitles[] = "capcut-v73-cc2.1-markup-242-subtitles";
constexpr char kArabicTexts[] = "capcut-v155-cc7.9-arabic-uzbek-turkish-five-text-tracks";
constexpr int kSubRipStyle = 1;

class TableCorrectingTest : public DraftWindowsTest {
 protected:
  void SetUp() override {
    DraftWindowsTest::SetUp();
    app::sharedState().cellEdit = {};
    std::filesystem::remove_all(FreshRunDirectory::correctionsFolder());
  }

  void openDraft(const std::string& name, const std::vector<std::string>& texts) {
    drafts.writeFile(name + "/draft_content.json", draftWithSubtitles(texts));
    app::sharedState().currentDraftName = name;
    ASSERT_TRUE(app::importDraft(drafts.text() + name));
  }
  bool openCorpusDraft(const char* name) {
    const auto corpus = corpusDir("drafts");
    if (!corpus) return false;
    app::sharedState().currentDraftName = name;
    return app::importDraft(TempFolder::utf8((*corpus / name).make_preferred()));
  }

  gui::Edit& editor() { return app::mainWindow().edit(app::kCellEditor); }
  HWND editorWindow() { return editor().handle(); }
  int editorLines() { return static_cast<int>(SendMessageW(editorWindow(), EM_GETLINECOUNT, 0, 0)); }
  void typeIntoEditor(const std::wstring& text) {
    for (const wchar_t c : text) PostMessageW(editorWindow(), WM_CHAR, c, 1);
    pumpMessages();
  }
  // F2 on the row, with the table focused as the user leaves it.
  void openWithF2(int row) {
    table().selectRows({row}, row);
    table().focus();
    pressKey(table().handle(), VK_F2);
    ASSERT_EQ(GetFocus(), editorWindow());
  }
  void pressOnTable(BYTE modifier, WPARAM key) { pressKeyWith(table().handle(), modifier, key); }
  int rowsHolding(const std::string& word) {
    int rows = 0;
    for (int row = 0; row < app::shownRowCount(); ++row)
      rows += app::rowCell(row, 1).find(word) != std::string::npos;
    return rows;
  }

  // The Find (Ctrl+F) or Replace (Ctrl+H) dialog opened from the table, with `word` typed into it.
  HWND openFindDialog(WPARAM key, const std::wstring& word) {
    pressOnTable(VK_CONTROL, key);
    const gui::FindDialogs* dialogs = app::sharedState().findDialogs.get();
    if (!dialogs || !dialogs->dialog()) return nullptr;
    SetDlgItemTextW(dialogs->dialog(), edt1, word.c_str());
    return dialogs->dialog();
  }
  void pressDialogButton(HWND dialog, int button) {
    const HWND pressed = GetDlgItem(dialog, button);
    ASSERT_TRUE(pressed) << button;
    SendMessageW(pressed, BM_CLICK, 0, 0);
    pumpMessages();
  }
  int focusedRow() { return table().focusedRow(); }

  // A subtitle file as ffmpeg reads it, written out again by its SubRip writer; "" where it could
  // not read it.
  static std::string ffmpegReadBack(const std::filesystem::path& file) {
    wchar_t copy[MAX_PATH];
    if (!GetTempFileNameW(L"Z:\\tmp", L"ff", 0, copy)) return {};
    std::filesystem::copy_file(file, copy, std::filesystem::copy_options::overwrite_existing);
    std::wstring onLinux = copy + 2;  // "Z:" is the Linux root
    std::ranges::replace(onLinux, L'\\', L'/');
    const std::wstring script = L"/usr/bin/ffmpeg -loglevel error -y -f srt -i " + onLinux +
                                L" -f srt " + onLinux + L".srt; echo $? >" + onLinux +
                                L".part; mv " + onLinux + L".part " + onLinux + L".done";
    const std::wstring done = std::wstring(copy) + L".done";
    const std::wstring written = std::wstring(copy) + L".srt";
    std::string read;
    if (startLinuxShell(script) && pumpUntil([&] { return std::filesystem::exists(done); }))
      read = fileBytes(toUtf8(written));
    for (const std::wstring& made : {std::wstring(copy), done, written}) DeleteFileW(made.c_str());
    return read;
  }
};

// The table marks a break where a row shows one line, and the edit box shows the text's lines:
// typed after End on the second line, the words stay there, with no break of their own.
TEST_F(TableCorrectingTest, ATwoLineTextIsShownMarkedAndEditedOnItsSecondLine) {
  openDraft("A", {kTwoLines, "second"});
  EXPECT_EQ(table().cell(0, 1), std::string("community") + kMark + "Global presence")
      << "the list is given the mark, never a break it would draw as a box";
  openWithF2(0);
  EXPECT_EQ(editorLines(), 2);
  EXPECT_EQ(editor().text(), "community\nGlobal presence");
  pressKey(editorWindow(), VK_END);
  typeIntoEditor(L"!");
  pressKey(editorWindow(), VK_RETURN);
  EXPECT_EQ(GetFocus(), table().handle());
  EXPECT_EQ(app::rowCell(0, 1), "community\nGlobal presence!");
  EXPECT_EQ(editor().text(), "community\nGlobal presence!") << "Enter typed nothing into the box";
  EXPECT_EQ(editorLines(), 2);
}

// Ctrl+Enter and Shift+Enter type a break; the saved SubRip file holds it as a second line of the
// cue, as ffmpeg reads it.
TEST_F(TableCorrectingTest, CtrlOrShiftEnterTypesALineBreakThatTheSavedFileKeeps) {
  if (!std::filesystem::exists(L"Z:\\usr\\bin\\ffmpeg")) GTEST_SKIP() << "no ffmpeg";
  TempFolder saved;
  app::mainWindow().edit(app::kSaveFolderBox).setText(saved.text());
  app::mainWindow().comboBox(app::kSaveStyleList).setSelection(kSubRipStyle);
  for (const BYTE modifier : {BYTE{VK_CONTROL}, BYTE{VK_SHIFT}}) {
    openDraft("A", {"第一句", "第二句"});
    openWithF2(0);
    SendMessageW(editorWindow(), EM_SETSEL, 0, -1);
    typeIntoEditor(L"one");
    pressKeyWith(editorWindow(), modifier, VK_RETURN);
    EXPECT_EQ(GetFocus(), editorWindow()) << "the break is typed, the edit goes on";
    typeIntoEditor(L"two");
    pressKey(editorWindow(), VK_RETURN);
    EXPECT_EQ(app::rowCell(0, 1), "one\ntwo") << int{modifier};
    pressOnTable(VK_CONTROL, 'S');
    const std::string read = withLfBreaks(ffmpegReadBack(saved.path() / "A.srt"));
    EXPECT_NE(read.find("\none\ntwo\n\n"), std::string::npos) << int{modifier} << read;
  }
}

TEST_F(TableCorrectingTest, UndoTakesBackAWriteAndItsMarkAndRedoPutsItBack) {
  openDraft("A", {"第一句", "第二句"});
  correctText(0, L"改过");
  ASSERT_TRUE(app::sharedState().unsaved.any());
  ASSERT_EQ(app::sharedState().corrections[""].fieldCount(), 1u);

  pressOnTable(VK_CONTROL, 'Z');
  EXPECT_EQ(app::rowCell(0, 1), "第一句");
  EXPECT_FALSE(app::sharedState().unsaved.any()) << "back to the rows as read";
  EXPECT_EQ(status(), editsUndoneStatusText("A"));
  EXPECT_TRUE(app::sharedState().corrections[""].empty()) << "the correction is undone with it";

  pressOnTable(VK_CONTROL, 'Y');
  EXPECT_EQ(app::rowCell(0, 1), "改过");
  EXPECT_TRUE(app::sharedState().unsaved.any());
  EXPECT_EQ(status(), unsavedEditsStatusText("A"));
  EXPECT_EQ(app::sharedState().corrections[""].fieldCount(), 1u);

  // Ctrl+Shift+Z redoes as Ctrl+Y does; the context menu offers both with their keys.
  pressOnTable(VK_CONTROL, 'Z');
  BYTE keys[256] = {};
  GetKeyboardState(keys);
  keys[VK_SHIFT] = 0x80;
  SetKeyboardState(keys);
  pressOnTable(VK_CONTROL, 'Z');
  keys[VK_SHIFT] = 0;
  SetKeyboardState(keys);
  EXPECT_EQ(app::rowCell(0, 1), "改过");

  std::vector<gui::MenuItem> items;
  const gui::PopupMenu savedMenu = std::exchange(
      gui::popupMenu(), [&](HWND, POINT, const std::vector<gui::MenuItem>& shown, bool) {
        items = shown;
        return 0;
      });
  PostMessageW(table().handle(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(table().handle()), -1);
  pumpMessages();
  gui::popupMenu() = savedMenu;
  ASSERT_GE(items.size(), 2u);
  EXPECT_EQ(items[0].text, app::kUndoItem);
  EXPECT_TRUE(items[0].enabled);
  EXPECT_EQ(items[1].text, app::kRedoItem);
  EXPECT_FALSE(items[1].enabled);
  EXPECT_EQ(app::rowCell(0, 1), "第一句") << "undone from the menu";
}

// Inside the edit box Ctrl+Z is the box's own: it takes back the typing, and the table keeps its
// rows.
TEST_F(TableCorrectingTest, CtrlZInTheEditBoxUndoesTheTyping) {
  openDraft("A", {"第一句", "第二句"});
  correctText(1, L"改过");
  openWithF2(0);
  typeIntoEditor(L"xyz");
  ASSERT_EQ(editor().text(), "第一句xyz");
  pressKeyWith(editorWindow(), VK_CONTROL, 'Z');
  EXPECT_EQ(editor().text(), "第一句");
  EXPECT_EQ(app::rowCell(1, 1), "改过") << "the table's own step stays";
}

// A save marks its rows: undoing past it and back again finds them, and only them, saved.
TEST_F(TableCorrectingTest, UndoBackToTheSavedRowsRemovesTheMark) {
  TempFolder saved;
  app::mainWindow().edit(app::kSaveFolderBox).setText(saved.text());
  openDraft("A", {"第一句", "第二句"});
  correctText(0, L"一");
  pressOnTable(VK_CONTROL, 'S');
  ASSERT_FALSE(app::sharedState().unsaved.any());
  correctText(1, L"二");
  ASSERT_TRUE(app::sharedState().unsaved.any());
  pressOnTable(VK_CONTROL, 'Z');
  EXPECT_FALSE(app::sharedState().unsaved.any()) << "what the save wrote";
  pressOnTable(VK_CONTROL, 'Z');
  EXPECT_TRUE(app::sharedState().unsaved.any()) << "older than the save";
  openDraft("B", {"别的"});
  pressOnTable(VK_CONTROL, 'Z');
  EXPECT_EQ(app::rowCell(0, 1), "别的") << "another draft starts a new history";
}

TEST_F(TableCorrectingTest, ReplaceAllOnARealDraftSaysHowManyAndIsOneUndoStep) {
  if (!openCorpusDraft(kManySubtitles)) GTEST_SKIP() << "no corpus of real drafts";
  ASSERT_EQ(table().rowCount(), 242);
  const int holding = rowsHolding("杰斯");
  ASSERT_GT(holding, 1);
  const HWND dialog = openFindDialog('H', L"杰斯");
  ASSERT_TRUE(dialog);
  SetDlgItemTextW(dialog, edt2, L"Jess");
  pressDialogButton(dialog, psh2);  // 全部替换
  EXPECT_EQ(status(), replacedStatusText(kManySubtitles, static_cast<std::size_t>(holding)));
  EXPECT_EQ(rowsHolding("杰斯"), 0);
  EXPECT_EQ(rowsHolding("Jess"), holding);
  pressDialogButton(dialog, IDCANCEL);
  pressOnTable(VK_CONTROL, 'Z');
  EXPECT_EQ(rowsHolding("杰斯"), holding) << "one step";
  EXPECT_EQ(rowsHolding("Jess"), 0);
  EXPECT_FALSE(app::sharedState().unsaved.any());
}

TEST_F(TableCorrectingTest, FindGoesOnPastTheEndsAndSaysSo) {
  openDraft("A", {"a word", "none", "Word again"});
  const HWND dialog = openFindDialog('F', L"word");
  ASSERT_TRUE(dialog);
  pressDialogButton(dialog, IDOK);  // 查找下一个
  EXPECT_EQ(focusedRow(), 0);
  EXPECT_EQ(table().selectedRows(), std::vector<int>{0});
  pressKey(table().handle(), VK_F3);
  EXPECT_EQ(focusedRow(), 2) << "letters compare case-blind";
  pressKey(table().handle(), VK_F3);
  EXPECT_EQ(focusedRow(), 0);
  EXPECT_EQ(status(), " 草稿：A  第 1 行找到“word”（已到末尾，从开头继续查找）");
  pressOnTable(VK_SHIFT, VK_F3);
  EXPECT_EQ(focusedRow(), 2);
  EXPECT_EQ(status(), " 草稿：A  第 3 行找到“word”（已到开头，从末尾继续查找）");
  // Found, F2 edits the row.
  pressKey(table().handle(), VK_F2);
  EXPECT_EQ(editor().text(), "Word again");
  EXPECT_EQ(GetFocus(), editorWindow());
  pressKey(editorWindow(), VK_ESCAPE);
  ASSERT_TRUE(IsWindow(dialog));
  SendDlgItemMessageW(dialog, chx2, BM_SETCHECK, BST_CHECKED, 0);  // 区分大小写
  pressDialogButton(dialog, IDOK);
  EXPECT_EQ(focusedRow(), 0);
  pressDialogButton(dialog, IDOK);
  EXPECT_EQ(focusedRow(), 0) << "the only match with its case";
  EXPECT_EQ(status(), " 草稿：A  第 1 行找到“word”（已到末尾，从开头继续查找）");
  SetDlgItemTextW(dialog, edt1, L"missing");
  pressDialogButton(dialog, IDOK);
  EXPECT_EQ(status(), " 草稿：A  找不到“missing”");
  pressDialogButton(dialog, IDCANCEL);
  EXPECT_FALSE(IsWindow(dialog));
}

// Chinese, and Arabic with its marks as typed: found in real drafts; the Arabic letters without
// their marks are no match for the marked word.
TEST_F(TableCorrectingTest, WordsOfOtherScriptsAreFoundInRealDrafts) {
  const struct {
    const char* draft;
    const wchar_t* word;
    bool found;
  } cases[] = {
      {kManySubtitles, L"木屋", true},
      {kArabicTexts, L"\u0631\u064E\u062D\u0652\u0645\u064E\u062A\u0650", true},  // رَحْمَتِ
      {kArabicTexts, L"\u0631\u062D\u0645\u062A", false},
  };
  for (const auto& c : cases) {
    if (!openCorpusDraft(c.draft)) GTEST_SKIP() << "no corpus of real drafts";
    table().selectRows({0}, 0);
    const HWND dialog = openFindDialog('F', c.word);
    ASSERT_TRUE(dialog);
    pressDialogButton(dialog, IDOK);
    const std::string word = toUtf8(c.word);
    if (c.found) {
      ASSERT_GE(focusedRow(), 0) << word;
      EXPECT_NE(app::rowCell(focusedRow(), 1).find(word), std::string::npos) << word;
      EXPECT_NE(status().find("行找到"), std::string::npos) << status();
    } else {
      EXPECT_NE(status().find("找不到"), std::string::npos) << status();
    }
    pressDialogButton(dialog, IDCANCEL);
  }
}

}  // namespace
}  // namespace talvoren::test
