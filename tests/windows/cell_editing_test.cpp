#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/draft_import.h"
#include "app/shared_state.h"
#include "draft_test_drafts.h"
#include "drafts/subtitle_row.h"
#include "export/export_text.h"
#include "gui/popup_menu.h"

namespace talvoren::test {
namespace {

const std::vector<std::string> kSixTexts = {"第一句", "第二句", "第三句",
                                            "第四句", "第五句", "第六句"};
constexpr int kSubRipStyle = 1;

std::string timeRangeOfRow(int row) {
  const std::vector<std::string> times = {
      "00:00:00,000 --> 00:00:01,500", "00:00:01,500 --> 00:00:03,000",
      "00:00:03,000 --> 00:00:04,500", "00:00:04,500 --> 00:00:06,000",
      "00:00:06,000 --> 00:00:07,500", "00:00:07,500 --> 00:00:09,000",
  };
  return times.at(static_cast<size_t>(row));
}

std::string cellName(int row, int column) {
  return "row " + std::to_string(row) + ", column " + std::to_string(column);
}

struct Cell {
  int row, column;
};
using Rows = std::vector<std::pair<std::string, std::string>>;

// The main window with the six-subtitle draft imported, and nothing opened yet.
class CellEditingTest : public DraftWindowsTest {
 protected:
  void SetUp() override {
    DraftWindowsTest::SetUp();
    // The shared state outlives each test's window: start from the program's own start values.
    app::sharedState().tableHit = {};
    app::sharedState().cellEdit = {};
    drafts.writeFile("six/draft_content.json", draftWithSubtitles(kSixTexts));
    drafts.writeFile("two/draft_content.json", draftWithSubtitles({"新一", "新二"}));
    importDraft("six");
    ASSERT_EQ(table().rowCount(), 6);
    // A right click opens the table's context menu, which the user here closes at once.
    savedMenu = std::exchange(gui::popupMenu(), [](HWND, POINT, const auto&, bool) { return -1; });
  }
  void TearDown() override {
    gui::popupMenu() = std::move(savedMenu);
    DraftWindowsTest::TearDown();
  }

  // Each import shows the draft's own words: the corrections an earlier case kept are forgotten.
  void importDraft(const std::string& name) {
    std::filesystem::remove_all(FreshRunDirectory::correctionsFolder());
    app::sharedState().currentDraftName = name;
    app::importDraft(drafts.text() + name);
  }

  gui::PopupMenu savedMenu;
  gui::Edit& editor() { return app::mainWindow().edit(app::kCellEditor); }
  HWND editorWindow() { return editor().handle(); }
  HWND tableWindow() { return table().handle(); }
  const app::HitRecord& current() { return app::sharedState().tableHit; }

  POINT cellCentre(int row, int column) {
    RECT rect{};
    rect.top = column;
    rect.left = column == 0 ? LVIR_LABEL : LVIR_BOUNDS;
    SendMessageW(tableWindow(), column == 0 ? LVM_GETITEMRECT : LVM_GETSUBITEMRECT,
                 static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&rect));
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
  }
  void doubleClickCell(int row, int column) { doubleClick(tableWindow(), cellCentre(row, column)); }
  // A press and release of the left or right button on a cell.
  void pressOnCell(int row, int column, UINT down, UINT up) {
    const LPARAM point = pointParam(cellCentre(row, column));
    PostMessageW(tableWindow(), down, down == WM_LBUTTONDOWN ? MK_LBUTTON : MK_RBUTTON, point);
    PostMessageW(tableWindow(), up, 0, point);
    pumpMessages();
  }

  // The user's own mouse and keyboard, from outside the process: `clicks` clicks on a cell, and
  // words typed into the focused editor until it shows `shown`.
  void realClickOnCell(int row, int column, int clicks) {
    SetForegroundWindow(window);
    pumpMessages();
    ASSERT_TRUE(xdotool(L"mousemove " + screenPoint(tableWindow(), cellCentre(row, column)) +
                        L" click --repeat " + std::to_wstring(clicks) + L" --delay 80 1"));
  }
  void realTyping(const std::wstring& words, const std::string& shown) {
    ASSERT_TRUE(xdotool(L"type --delay 50 " + words));
    ASSERT_TRUE(pumpUntil([&] { return editor().text() == shown; })) << editor().text();
  }

  // The characters as the keyboard gives them to the focused editor once translated.
  void typeIntoEditor(const std::wstring& text) {
    for (const wchar_t c : text) PostMessageW(editorWindow(), WM_CHAR, c, 1);
    pumpMessages();
  }
  void emptyEditor() {
    SendMessageW(editorWindow(), EM_SETSEL, 0, -1);
    pressKey(editorWindow(), VK_DELETE);
    ASSERT_EQ(editor().text(), "");
  }
  // Opens a cell and writes it straight back, which leaves the focus in the table and the cell's
  // row selected.
  void openAndWriteBack(int row, int column) {
    doubleClickCell(row, column);
    ASSERT_EQ(GetFocus(), editorWindow()) << "row " << row << ", column " << column;
    pressKey(editorWindow(), VK_RETURN);
    ASSERT_EQ(GetFocus(), tableWindow()) << "row " << row << ", column " << column;
    ASSERT_EQ(table().firstSelectedRow(), row);
  }

  std::pair<DWORD, DWORD> editorSelection() {
    DWORD start = 0, end = 0;
    SendMessageW(editorWindow(), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    return {start, end};
  }
  // Opened: enabled, focused, holding `text` with the caret after its last character and nothing
  // selected that typing would replace. `where` names the case: not SCOPED_TRACE, whose first use
  // starts a thread of the test framework for the rest of the process, which the leak test counts.
  void expectOpened(const std::string& text, const std::string& where = {}) {
    EXPECT_TRUE(editor().enabled()) << where;
    EXPECT_EQ(GetFocus(), editorWindow()) << where;
    EXPECT_EQ(editor().text(), text) << where;
    const auto end = static_cast<DWORD>(GetWindowTextLengthW(editorWindow()));
    EXPECT_EQ(editorSelection(), std::make_pair(end, end)) << where;
  }

  // Every row's time range and text.
  Rows tableRows() {
    Rows rows;
    for (int row = 0; row < table().rowCount(); ++row) {
      rows.emplace_back(table().cell(row, 0), table().cell(row, 1));
    }
    return rows;
  }
  // The six rows as imported, with the given cells changed.
  static Rows sixRowsWith(const std::vector<std::pair<Cell, std::string>>& changes = {}) {
    Rows rows;
    for (int row = 0; row < 6; ++row) {
      rows.emplace_back(timeRangeOfRow(row), kSixTexts[static_cast<size_t>(row)]);
    }
    for (const auto& [cell, text] : changes) {
      auto& row = rows.at(static_cast<size_t>(cell.row));
      (cell.column == 0 ? row.first : row.second) = text;
    }
    return rows;
  }
};

TEST_F(CellEditingTest, RealDoubleClickAndTypingEditASubtitleInPlace) {
  realClickOnCell(2, 1, 2);
  ASSERT_TRUE(pumpUntil([&] { return GetFocus() == editorWindow(); }));
  expectOpened("第三句");
  // Typing lands after the text: the caret was at the end with nothing selected.
  realTyping(L"ab", "第三句ab");
  EXPECT_EQ(table().cell(2, 1), "第三句") << "not written before Enter";
  ASSERT_TRUE(xdotool(L"key Return"));
  EXPECT_TRUE(pumpUntil([&] { return GetFocus() == tableWindow(); }));
  EXPECT_EQ(tableRows(), sixRowsWith({{Cell{2, 1}, "第三句ab"}}));
}

TEST_F(CellEditingTest, DoubleClickOpensTheHitCellWithTheCaretAfterItsText) {
  const struct {
    int row, column;
    std::string text;
  } cases[] = {
      {2, 1, "第三句"},
      {0, 0, timeRangeOfRow(0)},
      {5, 1, "第六句"},
      {4, 0, timeRangeOfRow(4)},
  };
  EXPECT_FALSE(editor().enabled()) << "disabled until the first opening";
  for (const auto& c : cases) {
    const std::string where = cellName(c.row, c.column);
    SetFocus(tableWindow());
    doubleClickCell(c.row, c.column);
    expectOpened(c.text, where);
    EXPECT_EQ(current().item, c.row) << where;
    EXPECT_EQ(current().subItem, c.column) << where;
    EXPECT_EQ(table().firstSelectedRow(), c.row) << where << ": the table selected it itself";
  }
  EXPECT_EQ(tableRows(), sixRowsWith()) << "opening alone changes no cell";
}

TEST_F(CellEditingTest, DoubleClickBelowTheLastRowChangesNothing) {
  doubleClickCell(1, 1);
  RECT last{};
  last.left = LVIR_BOUNDS;
  SendMessageW(tableWindow(), LVM_GETITEMRECT, 5, reinterpret_cast<LPARAM>(&last));
  doubleClick(tableWindow(), {60, last.bottom + 30});
  EXPECT_EQ(editor().text(), "第二句");
  EXPECT_NE(GetFocus(), editorWindow()) << "not opened again";
  EXPECT_LT(current().item, 0) << "the hit test found no row";
  EXPECT_EQ(tableRows(), sixRowsWith());
}

TEST_F(CellEditingTest, EnterInTheEditorWritesTheEditAndFocusesTheTable) {
  const struct {
    int row, column;
    std::wstring typed;
    std::string text;
  } cases[] = {
      {3, 1, L"改过的字幕 ✓", "改过的字幕 ✓"},
      {1, 0, L"不是时间", "不是时间"},
      {5, 0, L"00:00:07,600 --> 00:00:09,100", "00:00:07,600 --> 00:00:09,100"},
  };
  for (const auto& c : cases) {
    const std::string where = cellName(c.row, c.column);
    const Rows before = tableRows();
    doubleClickCell(c.row, c.column);
    emptyEditor();
    typeIntoEditor(c.typed);
    pressKey(editorWindow(), VK_RETURN);
    EXPECT_EQ(GetFocus(), tableWindow()) << where;
    Rows expected = before;
    auto& edited = expected.at(static_cast<size_t>(c.row));
    (c.column == 0 ? edited.first : edited.second) = c.text;
    EXPECT_EQ(tableRows(), expected) << where;
    EXPECT_EQ(editor().text(), c.text) << where << ": the editor keeps its text";
  }
}

TEST_F(CellEditingTest, EditedCellsOfBothColumnsReachTheExportAsTyped) {
  const struct {
    int row, column;
    std::wstring typed;
  } edits[] = {
      {0, 0, L"00:00:00,100 --> 00:00:01,400"},
      {1, 0, L"这不是时间"},
      {1, 1, L"  两端有空格  "},
      {4, 1, L"带表情 😀 的字幕"},
  };
  for (const auto& edit : edits) {
    doubleClickCell(edit.row, edit.column);
    emptyEditor();
    typeIntoEditor(edit.typed);
    pressKey(editorWindow(), VK_RETURN);
  }
  EXPECT_EQ(tableRows(), sixRowsWith({{Cell{0, 0}, "00:00:00,100 --> 00:00:01,400"},
                                      {Cell{1, 0}, "这不是时间"},
                                      {Cell{1, 1}, "  两端有空格  "},
                                      {Cell{4, 1}, "带表情 😀 的字幕"}}));
  std::vector<SubtitleRow> rows;
  for (const auto& [timeRange, text] : tableRows()) rows.push_back({timeRange, text});
  EXPECT_EQ(buildExportText(rows, kSubRipStyle),
            "1\r\n00:00:00,100 --> 00:00:01,400\r\n第一句\r\n\r\n"
            "2\r\n这不是时间\r\n  两端有空格  \r\n\r\n"
            "3\r\n00:00:03,000 --> 00:00:04,500\r\n第三句\r\n\r\n"
            "4\r\n00:00:04,500 --> 00:00:06,000\r\n第四句\r\n\r\n"
            "5\r\n00:00:06,000 --> 00:00:07,500\r\n带表情 😀 的字幕\r\n\r\n"
            "6\r\n00:00:07,500 --> 00:00:09,000\r\n第六句");
  EXPECT_EQ(buildExportText(rows, kPlainTextStyle),
            "第一句\r\n  两端有空格  \r\n第三句\r\n第四句\r\n带表情 😀 的字幕\r\n第六句");
}

// Enter and F2 open the focused row's subtitle text, however the row came to be focused; the
// row a double-click opened before counts for nothing.
TEST_F(CellEditingTest, EnterOrF2OpensTheFocusedRowHoweverItBecameFocused) {
  const struct {
    const char* how;
    std::function<void()> focusRow;
    int row;
  } cases[] = {
      {"a click", [&] { pressOnCell(2, 1, WM_LBUTTONDOWN, WM_LBUTTONUP); }, 2},
      {"a click on the time", [&] { pressOnCell(4, 0, WM_LBUTTONDOWN, WM_LBUTTONUP); }, 4},
      {"a right click", [&] { pressOnCell(3, 1, WM_RBUTTONDOWN, WM_RBUTTONUP); }, 3},
      {"Down", [&] { pressKey(tableWindow(), VK_DOWN); }, 2},
      {"Down twice", [&] { pressKey(tableWindow(), VK_DOWN), pressKey(tableWindow(), VK_DOWN); },
       3},
      {"Up", [&] { pressKey(tableWindow(), VK_UP); }, 0},
      {"End", [&] { pressKey(tableWindow(), VK_END); }, 5},
      {"End, Up", [&] { pressKey(tableWindow(), VK_END), pressKey(tableWindow(), VK_UP); }, 4},
      {"Home", [&] { pressKey(tableWindow(), VK_HOME); }, 0},
      {"Page Down", [&] { pressKey(tableWindow(), VK_NEXT); }, 5},
      {"Ctrl+click",
       [&] {
         const LPARAM point = pointParam(cellCentre(3, 1));
         PostMessageW(tableWindow(), WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL, point);
         PostMessageW(tableWindow(), WM_LBUTTONUP, MK_CONTROL, point);
         pumpMessages();
       },
       3},
      {"the program's selection", [&] { table().selectRows({4}, 4); }, 4},
  };
  for (const WPARAM key : {VK_F2, VK_RETURN}) {
    for (const auto& c : cases) {
      const std::string where = std::string(c.how) + (key == VK_F2 ? ", F2" : ", Enter");
      // A row last opened by a double-click, then the focus moved away from it.
      openAndWriteBack(1, 1);
      c.focusRow();
      ASSERT_EQ(table().focusedRow(), c.row) << where;
      SetFocus(tableWindow());
      pressKey(tableWindow(), key);
      expectOpened(kSixTexts[static_cast<size_t>(c.row)], where);
      pressKey(editorWindow(), VK_ESCAPE);
    }
  }
  EXPECT_EQ(tableRows(), sixRowsWith());
}

TEST_F(CellEditingTest, WithNoRowFocusedEnterAndF2OpenNothing) {
  // An import focuses the first row; the focus taken off every row, as a program may take it.
  LVITEMW state{};
  state.stateMask = LVIS_FOCUSED | LVIS_SELECTED;
  SendMessageW(tableWindow(), LVM_SETITEMSTATE, static_cast<WPARAM>(-1),
               reinterpret_cast<LPARAM>(&state));
  ASSERT_EQ(table().focusedRow(), -1);
  for (const WPARAM key : {VK_RETURN, VK_F2}) {
    SetFocus(tableWindow());
    pressKey(tableWindow(), key);
    EXPECT_EQ(GetFocus(), tableWindow());
    EXPECT_FALSE(editor().enabled());
  }
}

// As the user does it on a table where a double-click opened another row before: a click on the
// third row, F2, words typed and Enter change the third row alone.
TEST_F(CellEditingTest, RealClickThenF2TypingAndEnterEditTheClickedRowAlone) {
  openAndWriteBack(0, 1);
  realClickOnCell(2, 1, 1);
  ASSERT_TRUE(pumpUntil([&] { return table().focusedRow() == 2; }));
  ASSERT_TRUE(xdotool(L"key F2"));
  ASSERT_TRUE(pumpUntil([&] { return GetFocus() == editorWindow(); }));
  expectOpened("第三句");
  realTyping(L"FIX", "第三句FIX");
  ASSERT_TRUE(xdotool(L"key Return"));
  EXPECT_TRUE(pumpUntil([&] { return GetFocus() == tableWindow(); }));
  EXPECT_EQ(tableRows(), sixRowsWith({{Cell{2, 1}, "第三句FIX"}}));
}

// Esc gives the edit up: the row stays as it was, the editor shows its text again, and nothing of
// the abandoned words reaches a row clicked later.
TEST_F(CellEditingTest, RealEscLeavesTheRowAsItWasAndALaterClickChangesNothing) {
  realClickOnCell(0, 1, 2);
  ASSERT_TRUE(pumpUntil([&] { return GetFocus() == editorWindow(); }));
  realTyping(L"NOPE", "第一句NOPE");
  ASSERT_TRUE(xdotool(L"key Escape"));
  ASSERT_TRUE(pumpUntil([&] { return GetFocus() == tableWindow(); }));
  EXPECT_EQ(editor().text(), "第一句");
  EXPECT_EQ(tableRows(), sixRowsWith());
  for (const int row : {4, 1}) {
    realClickOnCell(row, 1, 1);
    ASSERT_TRUE(pumpUntil([&] { return table().focusedRow() == row; }));
  }
  EXPECT_EQ(tableRows(), sixRowsWith());
  EXPECT_FALSE(app::sharedState().unsaved.any());
  EXPECT_NE(status().find("解析成功"), std::string::npos) << status() << ": no mark of an edit";
}

// Leaving the editor by any way but Esc writes its text into its own row, as a list's label edit
// does, and only there.
TEST_F(CellEditingTest, LeavingTheEditorWritesItsTextIntoItsOwnRow) {
  std::unique_ptr<gui::Form> other;
  const struct {
    const char* how;
    std::function<void()> leave;
  } cases[] = {
      {"Tab", [&] { pressKey(editorWindow(), VK_TAB); }},
      {"a click on another row", [&] { pressOnCell(4, 1, WM_LBUTTONDOWN, WM_LBUTTONUP); }},
      {"a right click on another row", [&] { pressOnCell(5, 0, WM_RBUTTONDOWN, WM_RBUTTONUP); }},
      {"the focus given to a button",
       [&] { SetFocus(app::mainWindow().control(app::kSaveAsButton).handle()); }},
      {"another window",
       [&] {
         other = std::make_unique<gui::Form>(draftListStandIn());
         ASSERT_TRUE(other->load());
         SetActiveWindow(other->handle());
         pumpMessages();
       }},
  };
  for (const auto& c : cases) {
    importDraft("six");
    doubleClickCell(1, 1);
    typeIntoEditor(L"改");
    c.leave();
    EXPECT_NE(GetFocus(), editorWindow()) << c.how;
    EXPECT_EQ(tableRows(), sixRowsWith({{Cell{1, 1}, "第二句改"}})) << c.how;
    // Only once its focus has been looked at: the main window takes the activation back from a
    // window that goes.
    other.reset();
    pumpMessages();
  }
}

// An emptied subtitle is what the user typed: Enter and leaving the editor write it, Esc alone
// does not.
TEST_F(CellEditingTest, AnEmptiedEditorIsWrittenUnlessGivenUp) {
  const struct {
    const char* how;
    UINT down, up;  // a press on another row, or 0 for a key in the editor
    WPARAM key;
    std::string cellAfter;
  } cases[] = {
      {"Enter", 0, 0, VK_RETURN, ""},
      {"Esc", 0, 0, VK_ESCAPE, "第三句"},
      {"left press", WM_LBUTTONDOWN, WM_LBUTTONUP, 0, ""},
      {"right press", WM_RBUTTONDOWN, WM_RBUTTONUP, 0, ""},
  };
  for (const auto& c : cases) {
    doubleClickCell(2, 1);
    emptyEditor();
    if (c.down) {
      pressOnCell(4, 1, c.down, c.up);
    } else {
      pressKey(editorWindow(), c.key);
      EXPECT_EQ(GetFocus(), tableWindow()) << c.how;
    }
    EXPECT_EQ(table().cell(2, 1), c.cellAfter) << c.how;
    EXPECT_EQ(table().cell(4, 1), "第五句") << c.how;
    importDraft("six");
  }
}

TEST_F(CellEditingTest, APressWritesTheEditIntoTheOpenCellNotThePressedOne) {
  const struct {
    const char* how;
    UINT down, up;
  } cases[] = {
      {"left press", WM_LBUTTONDOWN, WM_LBUTTONUP},
      {"right press", WM_RBUTTONDOWN, WM_RBUTTONUP},
  };
  for (const auto& c : cases) {
    importDraft("six");
    doubleClickCell(1, 1);
    typeIntoEditor(L"改");
    pressOnCell(4, 1, c.down, c.up);
    EXPECT_EQ(tableRows(), sixRowsWith({{Cell{1, 1}, "第二句改"}})) << c.how;
    EXPECT_EQ(table().firstSelectedRow(), 4) << c.how << ": the pressed row is selected";
    pressKey(tableWindow(), VK_RETURN);
    expectOpened("第五句", c.how);
    pressKey(editorWindow(), VK_ESCAPE);
  }
}

TEST_F(CellEditingTest, TheFirstPressOfADoubleClickCommitsTheOpenEdit) {
  doubleClickCell(1, 1);
  typeIntoEditor(L"改");
  doubleClickCell(3, 0);
  expectOpened(timeRangeOfRow(3));
  EXPECT_EQ(tableRows(), sixRowsWith({{Cell{1, 1}, "第二句改"}}));
}

// The focused row moves without the editor being reloaded: its text still belongs to the cell it
// came from, and goes nowhere else.
TEST_F(CellEditingTest, AfterTheArrowsTheEditorWritesOnlyIntoTheCellItWasLoadedFrom) {
  const struct {
    const char* how;
    UINT down, up;  // a press on another row, or 0 for Enter in the editor
  } cases[] = {
      {"left press", WM_LBUTTONDOWN, WM_LBUTTONUP},
      {"right press", WM_RBUTTONDOWN, WM_RBUTTONUP},
      {"Enter", 0, 0},
  };
  for (const auto& c : cases) {
    importDraft("six");
    openAndWriteBack(1, 1);
    pressKey(tableWindow(), VK_DOWN);
    pressKey(tableWindow(), VK_DOWN);
    ASSERT_EQ(table().focusedRow(), 3) << c.how;
    // Back into the editor by a click, and an edit made after the moves at the text's end.
    click(editorWindow(), {5, 5});
    ASSERT_EQ(GetFocus(), editorWindow()) << c.how;
    pressOnCell(4, 1, WM_LBUTTONDOWN, WM_LBUTTONUP);
    EXPECT_EQ(tableRows(), sixRowsWith()) << c.how << ": the unchanged text changes nothing";
    click(editorWindow(), {5, 5});
    pressKey(editorWindow(), VK_END);
    typeIntoEditor(L"改");
    if (c.down) {
      pressOnCell(5, 1, c.down, c.up);
    } else {
      pressKey(editorWindow(), VK_RETURN);
    }
    EXPECT_EQ(tableRows(), sixRowsWith({{Cell{1, 1}, "第二句改"}})) << c.how;
  }
}

// Another draft's rows never take the old editor's text: the import empties the editor, and it
// opens again only on the new rows.
TEST_F(CellEditingTest, AnImportEmptiesTheEditorAndItsOldTextReachesNoNewRow) {
  const Rows newRows = {{timeRangeOfRow(0), "新一"}, {timeRangeOfRow(1), "新二"}};
  doubleClickCell(1, 1);
  typeIntoEditor(L"旧");
  importDraft("two");
  ASSERT_EQ(tableRows(), newRows);
  EXPECT_EQ(editor().text(), "");
  EXPECT_FALSE(editor().enabled()) << "as before the first opening";
  pressOnCell(0, 1, WM_LBUTTONDOWN, WM_LBUTTONUP);
  EXPECT_EQ(tableRows(), newRows);
  // Opened again from the new rows, the editor writes as usual.
  pressOnCell(1, 1, WM_LBUTTONDOWN, WM_LBUTTONUP);
  pressKey(tableWindow(), VK_RETURN);
  expectOpened("新二");
  typeIntoEditor(L"!");
  pressKey(editorWindow(), VK_RETURN);
  EXPECT_EQ(tableRows(), (Rows{{timeRangeOfRow(0), "新一"}, {timeRangeOfRow(1), "新二!"}}));
}

}  // namespace
}  // namespace talvoren::test
