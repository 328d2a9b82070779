/*
 * Tests importing a draft into the subtitle table, by a real or simulated double-click on the
 * draft list or by calling app::importDraft directly. Each test starts from the fixture's folder:
 * three drafts A, B and X, plus a stray file. The tests then check the table's rows, the status
 * text, the shared state's current draft name and hit record, and whether the list is enabled. A
 * window subclass watches the table while rows go in. The largest corpus draft is compared row by
 * row with what readDraftFolder reads.
 */
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/draft_import.h"
#include "app/shared_state.h"
#include "app/subtitle_rows.h"
#include "corpus.h"
#include "draft_test_drafts.h"
#include "drafts/draft_reading.h"
#include "json/json_document.h"

namespace talvoren::test {
namespace {

class DraftImportTest : public DraftWindowsTest {
 protected:
  void SetUp() override {
    DraftWindowsTest::SetUp();
    // The tests call listDrafts(3) for the folders A, B and X; c.txt is a plain file and is not
    // expected as a row.
    drafts.writeFile("A/draft_content.json", draftWithSubtitles({"甲一", "甲二", "甲三", "甲四"}));
    drafts.writeFile("B/draft_content.json", draftWithSubtitles({"第一句", "第二句", "第三句"}));
    drafts.writeFile("c.txt", "not a draft");
    // X is a folder with no draft file, so importing it gives no rows.
    drafts.makeFolder("X");
  }
  // Shared by the tests that end on B, including those where a later action must leave B's import
  // unchanged.
  void expectDraftB() {
    EXPECT_EQ(column(table(), 0), kWorkedTimes);
    EXPECT_EQ(column(table(), 1), (std::vector<std::string>{"第一句", "第二句", "第三句"}));
    EXPECT_EQ(status(), " 草稿：B  解析成功！[ 3/ 3]");
    EXPECT_EQ(app::sharedState().currentDraftName, "B");
    EXPECT_TRUE(draftList().enabled());
  }
};

TEST_F(DraftImportTest, RealDoubleClickOnARowFillsTheTable) {
  listDrafts(3);
  SetForegroundWindow(app::draftListWindow()->handle());
  pumpMessages();
  const HWND list = draftList().handle();
  // The real mouse clicks arrive asynchronously, so the table is polled with pumpUntil rather than
  // read at once.
  ASSERT_TRUE(xdotool(L"mousemove " + screenPoint(list, rowCentre(draftRow("B"))) +
                      L" click --repeat 2 --delay 80 1"));
  EXPECT_TRUE(pumpUntil([&] { return table().rowCount() == 3; }));
  expectDraftB();
}

TEST_F(DraftImportTest, DoubleClickBelowTheLastRowChangesNothing) {
  listDrafts(3);
  doubleClickDraft("B");
  const HWND list = draftList().handle();
  RECT last{};
  // LVM_GETITEMRECT reads the wanted rectangle kind from left before filling the rect; item 2 is
  // the last of the three rows.
  last.left = LVIR_BOUNDS;
  SendMessageW(list, LVM_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&last));
  // Forty pixels below the last row's bottom edge lies on no row.
  doubleClick(list, {60, last.bottom + 40});
  expectDraftB();
  // The hit record tells why: the point was on no row.
  EXPECT_LT(app::sharedState().draftHit.item, 0);
  // The recorded y is the client coordinate of the click, so it must equal last.bottom + 40.
  EXPECT_EQ(app::sharedState().draftHit.y, last.bottom + 40);
}

TEST_F(DraftImportTest, AFolderWithoutADraftFileShowsNoSubtitles) {
  listDrafts(3);
  doubleClickDraft("B");
  doubleClickDraft("X");
  EXPECT_EQ(table().rowCount(), 0);
  EXPECT_EQ(status(), " 草稿：X  无字幕工程");
  EXPECT_EQ(app::sharedState().currentDraftName, "X");
  EXPECT_TRUE(draftList().enabled());
}

TEST_F(DraftImportTest, ASecondImportReplacesAllRows) {
  listDrafts(3);
  doubleClickDraft("A");
  ASSERT_EQ(table().rowCount(), 4);
  EXPECT_EQ(status(), " 草稿：A  解析成功！[ 4/ 4]");
  app::writeCell(0, 1, "edited by hand");
  ASSERT_EQ(table().cell(0, 1), "edited by hand");
  // The one question asked before the hand edit is replaced gets IDNO, and the import still goes
  // on to B's rows.
  const QuestionAnswers drop({IDNO});
  doubleClickDraft("B");
  EXPECT_EQ(drop.asked().size(), 1u) << "asked before the edit went";
  expectDraftB();
}

TEST_F(DraftImportTest, FolderNamesWithChineseSpacesAndEmojiImport) {
  const std::string name = "我的 草稿 😀";
  drafts.writeFile(name + "/draft_content.json", draftWithSubtitles({"你好 🌏", "  两个空格"}));
  listDrafts(4);
  doubleClickDraft(name);
  EXPECT_EQ(column(table(), 1), (std::vector<std::string>{"你好 🌏", "  两个空格"}));
  EXPECT_EQ(status(), " 草稿：" + name + "  解析成功！[ 2/ 2]");
}

// The subtitle table is told how many rows it shows once they are in; the draft list's state is
// looked at then.
struct EnabledWhileAdding {
  static LRESULT CALLBACK watch(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                DWORD_PTR data) {
    // data is the EnabledWhileAdding passed to SetWindowSubclass, which must outlive the subclass.
    auto& self = *reinterpret_cast<EnabledWhileAdding*>(data);
    // Only a nonzero count is recorded, so clearing the table to 0 rows adds nothing; each fill
    // adds one entry.
    if (message == LVM_SETITEMCOUNT && wParam > 0) {
      self.seen.push_back(IsWindowEnabled(self.draftList) != FALSE);
    }
    return DefSubclassProc(window, message, wParam, lParam);
  }
  HWND draftList;
  std::vector<bool> seen;
};

TEST_F(DraftImportTest, TheDraftListIsDisabledWhileTheImportRuns) {
  listDrafts(3);
  EnabledWhileAdding watch{draftList().handle(), {}};
  // Subclass id 1 must match the RemoveWindowSubclass call below.
  SetWindowSubclass(table().handle(), EnabledWhileAdding::watch, 1,
                    reinterpret_cast<DWORD_PTR>(&watch));
  // importDraft is called directly here, so the name a double-click would set is set by hand.
  app::sharedState().currentDraftName = "B";
  app::importDraft(drafts.text() + "B");
  RemoveWindowSubclass(table().handle(), EnabledWhileAdding::watch, 1);
  // Exactly one fill, and during it the list was disabled.
  EXPECT_EQ(watch.seen, (std::vector<bool>{false}));
  EXPECT_EQ(table().rowCount(), 3);
  EXPECT_TRUE(draftList().enabled()) << "enabled again afterwards";
}

// The largest real draft of the corpus: the table holds exactly the rows the core reads.
TEST_F(DraftImportTest, TheLargestCorpusDraftFillsTheTableWithTheCoresRows) {
  const auto corpus = corpusDir("drafts");
  if (!corpus) GTEST_SKIP() << "no corpus of real drafts beside this checkout (../shared/corpus)";
  std::filesystem::path largest;
  std::uintmax_t largestSize = 0;
  for (const auto& entry : std::filesystem::directory_iterator(*corpus)) {
    std::error_code error;
    // Entries without a draft file set error and are skipped; on equal sizes the first one found
    // is kept.
    const auto size = std::filesystem::file_size(entry.path() / kDraftFileName, error);
    if (!error && size > largestSize) {
      largest = entry.path();
      largestSize = size;
    }
  }
  ASSERT_FALSE(largest.empty()) << "no draft in " << TempFolder::utf8(*corpus);
  // make_preferred turns the separators into backslashes, matching the paths the app builds.
  const std::string folder = TempFolder::utf8(largest.make_preferred());
  JsonDocument document;
  const DraftReading expected = readDraftFolder(folder, document);
  ASSERT_EQ(expected.outcome, DraftOutcome::rowsRead) << folder;

  app::sharedState().currentDraftName = TempFolder::utf8(largest.filename());
  app::importDraft(folder);
  ASSERT_EQ(table().rowCount(), static_cast<int>(expected.rows.size()));
  for (int row = 0; row < table().rowCount(); ++row) {
    EXPECT_EQ(table().cell(row, 0), expected.rows[row].timeRange) << "row " << row;
    EXPECT_EQ(app::rowCell(row, 1), expected.rows[row].text) << "row " << row;
    // The list shows a line break as its mark: one it drew itself would be a box.
    std::string shown = expected.rows[row].text;
    // Each pass searches from the start; this ends because the replacement has no '\n'. For
    // example, "a\nb" becomes "a↵b", while rowCell still holds the '\n'.
    for (std::size_t at; (at = shown.find('\n')) != std::string::npos;)
      shown.replace(at, 1, "\u21B5");
    EXPECT_EQ(table().cell(row, 1), shown) << "row " << row;
  }
  // For 12 rows the expected text ends "[ 12/ 12]".
  const auto count = std::to_string(expected.rows.size());
  EXPECT_EQ(status(), " 草稿：" + app::sharedState().currentDraftName + "  解析成功！[ " + count +
                          "/ " + count + "]");
}

}  // namespace
}  // namespace talvoren::test
