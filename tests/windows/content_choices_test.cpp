/*
 * Tests for the main window's content choices: which texts are saved, how texts at the same time
 * are combined, and which tracks are chosen. The tests check what the table shows, what settings
 * are stored, and what Save and Save As write. ContentChoicesTest points the save folder at a
 * temporary folder. It also swaps the global save-file dialog for a stub that records each request
 * and returns `answer`. Corpus tests import a real draft first through SKIP_WITHOUT_CORPUS, and
 * some compare the saved bytes with what the separately run extractor writes for the same draft.
 * Helpers drive the controls by keys, typed characters and clicks, pumping messages so the
 * window's handlers have run before each assertion.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/content_choices_handlers.h"
#include "app/control_names.h"
#include "app/draft_import.h"
#include "app/main_window.h"
#include "app/shared_state.h"
#include "child_program.h"
#include "corpus.h"
#include "draft_test_drafts.h"
#include "drafts/draft_reading.h"
#include "gui/save_file_dialog.h"
#include "json/json_document.h"
#include "painted_list.h"
#include "stored_settings_probe.h"

namespace talvoren::test {
namespace {

using Strings = std::vector<std::string>;

// Folder names of drafts in the shared corpus; a test that needs one imports it by name and is
// skipped when the corpus is absent.
constexpr char kEmojiDraft[] = "jianying-v110-lv5.9-emoji-five-text-tracks";
constexpr char kTitlesDraft[] = "capcut-v109-cc3.8-four-text-tracks";
constexpr char kThreeLanguagesDraft[] = "capcut-v155-cc7.9-arabic-uzbek-turkish-five-text-tracks";

// Read in binary mode so line endings and the leading bytes are compared exactly as written; a
// file that cannot be opened gives an empty string.
std::string readFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

// The main window after a first start with the content page shown; the save-file dialog is
// answered by the test.
class ContentChoicesTest : public DraftWindowsTest {
 protected:
  // The base SetUp runs first because it makes the main window that every later step uses.
  void SetUp() override {
    DraftWindowsTest::SetUp();
    app::mainWindow().tabControl(app::kSettingsTabs).selectTab(2);
    // Saves without a dialog then land in `saved`, whose names and bytes the tests read back.
    app::mainWindow().edit(app::kSaveFolderBox).setText(saved.text());
    // std::exchange keeps the hook in place before this test so TearDown can put it back. The stub
    // captures `this`, records every request, and answers with `answer`, which stays empty unless
    // a test sets it.
    savedDialog =
        std::exchange(gui::saveFileDialog(), [this](HWND, const gui::SaveFileRequest& request) {
          requests.push_back(request);
          return answer;
        });
  }
  void TearDown() override {
    // Restored before the base TearDown so no later code calls a stub that still points at this
    // destroyed fixture.
    gui::saveFileDialog() = std::move(savedDialog);
    DraftWindowsTest::TearDown();
  }

  static gui::ComboBox& list(const char* name) { return app::mainWindow().comboBox(name); }
  static gui::Edit& trackBox() { return app::mainWindow().edit(app::kChosenTracksBox); }
  // ASSERT_TRUE in a helper returns only from the helper, so a failed choice is reported but the
  // test goes on.
  static void choose(const char* name, int index) {
    ASSERT_TRUE(chooseWithKeys(list(name).handle(), index)) << name << " item " << index;
  }
  // Typed key by key, as the user types into the box.
  static void typeTracks(const std::string& text) {
    const HWND box = trackBox().handle();
    SetFocus(box);
    // Selecting everything and deleting it first means each call replaces the box's text rather
    // than appending to it.
    SendMessageW(box, EM_SETSEL, 0, -1);
    pressKey(box, VK_DELETE);
    for (const char c : text) {
      PostMessageW(box, WM_CHAR, static_cast<WPARAM>(c), 1);
      // Pumped after every character so the box's change handler runs once per keystroke; the test
      // that checks storing after each keystroke depends on this.
      pumpMessages();
    }
  }
  static void clickButton(const char* name) {
    // The point is in the control's own coordinates, inside the button.
    click(app::mainWindow().control(name).handle(), {20, 20});
  }
  // Closes the main window and starts it again on the settings it stored.
  void restart() {
    // Closing ends the message loop with 0. The next load reads the settings the closed window
    // stored, and `window` must be refreshed because later steps post to it.
    PostMessageW(window, WM_CLOSE, 0, 0);
    ASSERT_EQ(gui::runMessageLoop(), 0);
    ASSERT_TRUE(app::loadMainWindow());
    window = app::mainWindow().handle();
  }

  // A corpus draft imported as a double-click imports it; false when there is no corpus.
  bool importCorpusDraft(const char* name) {
    const auto corpus = corpusDir("drafts");
    // No corpus beside the checkout gives false, which SKIP_WITHOUT_CORPUS turns into a skip.
    if (!corpus) return false;
    // Set before the import; the saves in later tests write files whose names begin with this
    // draft name.
    app::sharedState().currentDraftName = name;
    return app::importDraft(TempFolder::utf8((*corpus / name).make_preferred()));
  }
  // Reads the draft straight from its folder, apart from the window, to give the expected rows. It
  // dereferences corpusDir unchecked, so it is only called after SKIP_WITHOUT_CORPUS has found the
  // corpus.
  static std::vector<SubtitleRow> coreRows(const char* name) {
    JsonDocument document;
    return readDraftFolder(TempFolder::utf8((*corpusDir("drafts") / name).make_preferred()),
                           document)
        .rows;
  }

  // The folder the save folder box points at.
  TempFolder saved;
  // The dialog hook in place before SetUp; TearDown moves it back.
  gui::SaveFileDialog savedDialog;
  // What the stub dialog answers with.
  std::string answer;
  // Every request the stub dialog received, in order.
  std::vector<gui::SaveFileRequest> requests;
};

// Imports the draft as a side effect, so a test that gets past this line already shows that
// draft's rows; GTEST_SKIP returns from the test body.
#define SKIP_WITHOUT_CORPUS(name) \
  if (!importCorpusDraft(name))   \
  GTEST_SKIP() << "no corpus of real drafts beside this checkout (../shared/corpus)"

// Both lists start on item 0 and the track box starts empty and disabled. The save-style list is
// not visible here, but its items are still checked in order.
TEST_F(ContentChoicesTest, TheContentPageHoldsTheChoicesWithTheDefaultsSelected) {
  const struct {
    const char* name;
    Strings items;
  } lists[] = {{app::kSavedTextsList, {"全部文字", "仅字幕", "选定的轨道"}},
               {app::kSameTimeTextsList, {"各自一条", "合为一条（每轨一行）", "每轨一个文件"}}};
  for (const auto& l : lists) {
    EXPECT_TRUE(IsWindowVisible(list(l.name).handle())) << l.name;
    ASSERT_EQ(list(l.name).itemCount(), static_cast<int>(l.items.size())) << l.name;
    for (int i = 0; i < list(l.name).itemCount(); ++i) {
      EXPECT_EQ(list(l.name).itemText(i), l.items[static_cast<std::size_t>(i)]) << l.name;
    }
    EXPECT_EQ(list(l.name).selection(), 0) << l.name;
  }
  EXPECT_EQ(textOf(app::mainWindow().control(app::kChosenTracksLabel).handle()), "轨道：");
  EXPECT_EQ(trackBox().text(), "");
  EXPECT_FALSE(trackBox().enabled()) << "only for chosen tracks";
  EXPECT_FALSE(IsWindowVisible(app::mainWindow().control(app::kSaveStyleList).handle()));
  // The save tab's formats: the two of before keep their places.
  const Strings formats = {"纯文本(*.txt)", "字幕(*.srt)", "WebVTT(*.vtt)",
                           "ASS(*.ass)",    "LRC(*.lrc)",  "JSON(*.json)"};
  ASSERT_EQ(list(app::kSaveStyleList).itemCount(), static_cast<int>(formats.size()));
  for (int i = 0; i < list(app::kSaveStyleList).itemCount(); ++i) {
    EXPECT_EQ(list(app::kSaveStyleList).itemText(i), formats[static_cast<std::size_t>(i)]);
  }
}

TEST_F(ContentChoicesTest, OnlyChosenTracksEnablesTheTrackBox) {
  const struct {
    int item;
    bool enabled;
  } steps[] = {{2, true}, {1, false}, {2, true}, {0, false}};
  for (const auto& step : steps) {
    choose(app::kSavedTextsList, step.item);
    EXPECT_EQ(trackBox().enabled(), step.enabled) << "item " << step.item;
  }
}

// Each setting is read right after its change, before any close, which shows it is stored at once
// and not only on exit.
TEST_F(ContentChoicesTest, EveryChoiceIsStoredAtOnceAndRestoredAtTheNextStart) {
  choose(app::kSavedTextsList, 2);
  EXPECT_EQ(storedSetting(kSavedTextsSetting), "2");
  typeTracks("1,3");
  EXPECT_EQ(trackBox().text(), "1,3");
  EXPECT_EQ(storedSetting(kChosenTracksSetting), "1,3") << "each keystroke stored";
  choose(app::kSameTimeTextsList, 1);
  EXPECT_EQ(storedSetting(kSameTimeTextsSetting), "1");
  choose(app::kSameTimeTextsList, 2);
  EXPECT_EQ(storedSetting(kSameTimeTextsSetting), "2");
  // The keys of before keep their meaning beside them.
  choose(app::kSaveStyleList, 3);
  EXPECT_EQ(storedSetting(kSaveStyleSetting), "3");

  restart();
  EXPECT_EQ(list(app::kSavedTextsList).selection(), 2);
  EXPECT_EQ(trackBox().text(), "1,3");
  EXPECT_TRUE(trackBox().enabled());
  EXPECT_EQ(list(app::kSameTimeTextsList).selection(), 2);
  EXPECT_EQ(list(app::kSaveStyleList).selection(), 3);
  // After the restart the restored selections must not write back different values.
  EXPECT_EQ(storedSetting(kSavedTextsSetting), "2") << "restoring changes nothing stored";
  EXPECT_EQ(storedSetting(kChosenTracksSetting), "1,3");
}

TEST_F(ContentChoicesTest, BadStoredChoicesStartAsTheDefaults) {
  const struct {
    const char* texts;
    const char* tracks;
    const char* sameTime;
  } cases[] = {{"3", "0,1", "-1"}, {"abc", "1,", "1x"}, {"", "x", "9"}};
  for (const auto& c : cases) {
    storeSettings({{kSavedTextsSetting, c.texts},
                   {kChosenTracksSetting, c.tracks},
                   {kSameTimeTextsSetting, c.sameTime}});
    // The bad values are only read at start, so each case needs its own restart.
    restart();
    EXPECT_EQ(list(app::kSavedTextsList).selection(), 0) << c.texts;
    EXPECT_EQ(trackBox().text(), "") << c.tracks;
    EXPECT_FALSE(trackBox().enabled());
    EXPECT_EQ(list(app::kSameTimeTextsList).selection(), 0) << c.sameTime;
  }
}

// The Chinese and English of each line become one row; the watermark and the two stickers stay
// rows of their own.
TEST_F(ContentChoicesTest, MergedTheBilingualPairsShowAsOneRowEach) {
  SKIP_WITHOUT_CORPUS(kEmojiDraft);
  // Apart there are 11 rows. Four bilingual pairs on tracks 1 and 2 make 8 of them, plus one row
  // each on tracks 5, 3 and 4. Merged, each pair becomes one row, so 4 + 3 = 7 rows.
  ASSERT_EQ(table().rowCount(), 11);
  choose(app::kSameTimeTextsList, 1);
  EXPECT_EQ(column(table(), 1),
            (Strings{"列好的计划表 / The prepared schedule", "@CodeL", "🟧 计划失控",
                     "执行时总刷手机 / Always play with the phone while executing tasks",
                     "考试前疯狂刷题 / Cram by doing a large number of practice questions before "
                     "the exam",
                     "🟦 考试焦虑",
                     "遇到新题还是慌 / I still get nervous when I encounter new questions."}));
  // Merged tracks are listed joined by "+". The row order follows the draft's times, matching the
  // apart column checked at the end.
  EXPECT_EQ(column(table(), 2), (Strings{"1+2", "5", "3", "1+2", "1+2", "4", "1+2"}));
  EXPECT_EQ(table().cell(0, 0), "00:00:00,000 --> 00:00:01,000");
  // The track column is as wide as the list needs for these tracks and its title (the last
  // column sized to its title would fill the table instead).
  const int shown = table().columnWidth(2);
  // The autosized width is what the contents need. The shown width must be at least that and at
  // least the title's text width plus a margin of 12.
  table().setColumnWidth(2, LVSCW_AUTOSIZE);
  EXPECT_GE(shown, table().columnWidth(2));
  EXPECT_GE(shown, table().textWidth("轨道") + 12);
  // Restores the width the program chose so the following checks see it unchanged.
  table().setColumnWidth(2, shown);
  choose(app::kSameTimeTextsList, 0);
  EXPECT_EQ(table().rowCount(), 11) << "shown apart again at once";
  EXPECT_EQ(column(table(), 2), (Strings{"1", "2", "5", "3", "1", "2", "1", "2", "4", "1", "2"}));
}

// Merged, every row is two lines of the list's font tall and a bilingual row's text cell is
// painted as its two lines, one under the other, in its row's colours; apart again, the rows are
// one line tall and painted by the list as before.
TEST_F(ContentChoicesTest, MergedRowsAreTwoLinesTallAndPaintBothLines) {
  SKIP_WITHOUT_CORPUS(kEmojiDraft);
  const HWND list = table().handle();
  const int line = lineHeightOf(list);
  // Row 0's height apart, taken as the baseline that must be under two lines and must return after
  // switching back.
  const int oneLine = rowHeightOf(list, 0);
  ASSERT_LT(oneLine, 2 * line);
  choose(app::kSameTimeTextsList, 1);
  EXPECT_GE(rowHeightOf(list, 0), 2 * line);
  // rowCellLines gives a cell's text split into its shown lines: a pair gives two, a single text
  // gives one.
  EXPECT_EQ(app::rowCellLines(0, 1, 2), (Strings{"列好的计划表", "The prepared schedule"}));
  EXPECT_EQ(app::rowCellLines(1, 1, 2), Strings{"@CodeL"});

  const PaintedList merged(list);
  const RECT pair = merged.cell(0, 1);
  EXPECT_GT(merged.inkHeight(pair), line) << "more than one line's ink";
  const std::vector<bool> ink = merged.inkRows(pair);
  // Searches only the lowest quarter of the cell's pixel rows, where one centred line puts no ink.
  EXPECT_TRUE(std::find(ink.begin() + static_cast<long>(ink.size() * 3 / 4), ink.end(), true) !=
              ink.end())
      << "ink in the cell's lowest quarter, where one line centred has none";
  EXPECT_LE(merged.inkHeight(merged.cell(1, 1)), line) << "a text of one line stays one";
  // The merged cell is filled with the same colour as its row's first cell, so the custom painting
  // follows the row colours.
  EXPECT_EQ(merged.background(pair), merged.background(merged.cell(0, 0)));

  SetFocus(list);
  LVITEMW state{};
  // Selecting and focusing row 0 directly makes the next capture show the highlight colour under
  // both cells.
  state.stateMask = state.state = LVIS_SELECTED | LVIS_FOCUSED;
  SendMessageW(list, LVM_SETITEMSTATE, 0, reinterpret_cast<LPARAM>(&state));
  const PaintedList selected(list);
  EXPECT_EQ(selected.background(selected.cell(0, 1)),
            PaintedList::rgbOf(GetSysColor(COLOR_HIGHLIGHT)));
  EXPECT_EQ(selected.background(selected.cell(0, 1)), selected.background(selected.cell(0, 0)));
  EXPECT_GT(selected.inkHeight(selected.cell(0, 1)), line);

  choose(app::kSameTimeTextsList, 0);
  EXPECT_EQ(rowHeightOf(list, 0), oneLine);
  const PaintedList apart(list);
  EXPECT_LE(apart.inkHeight(apart.cell(0, 1)), line);
  // The first ink's position must match between merged and apart, so the custom text starts where
  // the list's own text does.
  EXPECT_EQ(merged.inkStart(pair), apart.inkStart(apart.cell(0, 1)))
      << "the lines start where the list starts its own text (both begin with 列)";
}

// A caption row made for the test: its time text is only the start in digits and it lasts 1000 ms.
// Rows with the same start on different tracks merge into one.
SubtitleRow rowOnTrack(int64_t start, std::string text, int track) {
  return {.timeRange = std::to_string(start),
          .text = std::move(text),
          .start = start,
          .end = start + 1000,
          .track = track,
          .kind = RowKind::caption};
}

// Three tracks at one time: the two lines that fit, the second ending in "…". Row 1 is the same
// without the third line: the two paint alike but for the end of the second line.
TEST_F(ContentChoicesTest, AMergedRowOfMoreLinesThanFitEndsTheLastShownWithAnEllipsis) {
  // Three tracks at 0 and two at 2000 make two merged rows; the cell fits two lines, so row 0's
  // third line is cut.
  app::showRows({rowOnTrack(0, "一二三", 1), rowOnTrack(0, "one two", 2), rowOnTrack(0, "uno", 3),
                 rowOnTrack(2000, "一二三", 1), rowOnTrack(2000, "one two", 2)});
  choose(app::kSameTimeTextsList, 1);
  ASSERT_EQ(table().rowCount(), 2);
  EXPECT_EQ(app::rowCellLines(0, 1, 2), (Strings{"一二三", "one two", "uno"}));
  const PaintedList painted(table().handle());
  const RECT three = painted.cell(0, 1);
  const RECT two = painted.cell(1, 1);
  const int height = three.bottom - three.top;
  ASSERT_EQ(height, two.bottom - two.top);
  int upper = 0, lower = 0;
  // Compares the two cells pixel by pixel at the same offsets and counts differences in the upper
  // and lower halves. For example, with a 40-pixel cell, rows 0 to 19 count as upper.
  for (int y = 0; y < height; ++y) {
    for (int x = three.left; x < three.right; ++x) {
      if (painted.at(x, three.top + y) != painted.at(x, two.top + y))
        ++(y < height / 2 ? upper : lower);
    }
  }
  EXPECT_EQ(upper, 0) << "the first lines alike";
  EXPECT_GT(lower, 0) << "the second line ends in an ellipsis";
}

TEST_F(ContentChoicesTest, CaptionsOnlyHidesExactlyTheTitles) {
  SKIP_WITHOUT_CORPUS(kTitlesDraft);
  // The expected captions come from reading the draft directly, so the check does not rely on the
  // window's own filtering.
  const std::vector<SubtitleRow> rows = coreRows(kTitlesDraft);
  ASSERT_EQ(table().rowCount(), static_cast<int>(rows.size()));
  Strings captions;
  for (const SubtitleRow& row : rows) {
    if (row.kind == RowKind::caption) captions.push_back(row.text);
  }
  ASSERT_EQ(rows.size() - captions.size(), 8u) << "the draft's eight titles";
  choose(app::kSavedTextsList, 1);
  EXPECT_EQ(column(table(), 1), captions);
  choose(app::kSavedTextsList, 2);
  // With item 2 chosen but the box empty, no track is chosen and the table is empty.
  EXPECT_EQ(table().rowCount(), 0) << "no track chosen yet";
  typeTracks("3,2");
  // Typed as "3,2", yet the rows follow the draft's times and not the typed order.
  EXPECT_EQ(column(table(), 2), (Strings{"3", "3", "3", "2"})) << "in the draft's time order";
}

// An edit in a merged row reaches the rows it is made of, outlives a change of the choices, and
// is what Save writes.
TEST_F(ContentChoicesTest, AnEditOfAMergedRowGoesBackToItsLines) {
  SKIP_WITHOUT_CORPUS(kEmojiDraft);
  choose(app::kSameTimeTextsList, 1);
  table().selectRows({0}, 0);
  SetFocus(table().handle());
  // Enter on the focused row opens the cell editor, the same as a double-click.
  pressKey(table().handle(), VK_RETURN);  // the focused row's text, as a double-click opens it
  gui::Edit& editor = app::mainWindow().edit(app::kCellEditor);
  ASSERT_EQ(editor.text(), "列好的计划表 / The prepared schedule");
  // The " / " between the parts sends each part back to its own track's row, as the apart view
  // then shows.
  editor.setText("列好的计划 / The plan");
  pressKey(editor.handle(), VK_RETURN);
  EXPECT_EQ(table().cell(0, 1), "列好的计划 / The plan");
  choose(app::kSameTimeTextsList, 0);
  EXPECT_EQ(table().cell(0, 1), "列好的计划");
  EXPECT_EQ(table().cell(1, 1), "The plan");
  choose(app::kSameTimeTextsList, 1);
  // Style 0 is plain text, named ".txt" below.
  list(app::kSaveStyleList).setSelection(0);
  clickButton(app::kSaveButton);
  const std::string text = readFile(saved.path() / (std::string(kEmojiDraft) + ".txt"));
  // After the UTF-8 byte order mark, a merged row's lines are joined by "\n", while rows are
  // separated by "\r\n".
  EXPECT_TRUE(text.starts_with("\xEF\xBB\xBF列好的计划\nThe plan\r\n@CodeL\r\n")) << text;
}

// Name and bytes for each file, in the order folder.names() gives; vectors of these compare both
// order and content.
std::vector<std::pair<std::string, std::string>> filesIn(const TempFolder& folder) {
  std::vector<std::pair<std::string, std::string>> files;
  for (const std::string& name : folder.names()) {
    files.emplace_back(name, readFile(folder.path() / toUtf16(name)));
  }
  return files;
}

// What the extractor writes for a draft with these options, in a folder of its own.
std::vector<std::pair<std::string, std::string>> extractorFiles(const std::string& options,
                                                                const char* draft,
                                                                const TempFolder& into) {
  // The extractor is expected in the program's run directory. Every path is quoted because corpus
  // names and temporary folders can contain spaces and other characters.
  const std::wstring extractor = toUtf16(gui::runDirectory() + "\\talvoren-extract.exe");
  const std::wstring line = L"\"" + extractor + L"\" " + toUtf16(options) + L" --output-dir \"" +
                            into.path().wstring() + L"\" \"" +
                            (*corpusDir("drafts") / draft).make_preferred().wstring() + L"\"";
  const ChildProgram child(line, into.path().wstring());
  EXPECT_TRUE(child.started());
  // EXPECT rather than ASSERT so the files are still returned and compared after a failure.
  EXPECT_EQ(child.waitForExit(), 0u) << toUtf8(line);
  return filesIn(into);
}

TEST_F(ContentChoicesTest, SaveWritesOneFilePerCaptionLanguageAsTheExtractorDoes) {
  SKIP_WITHOUT_CORPUS(kThreeLanguagesDraft);
  choose(app::kSavedTextsList, 1);
  choose(app::kSameTimeTextsList, 2);
  // Captions only, one file per track: the three files hold 100, 100 and 98 rows, shown one after
  // another, ending with track 4 at row 297.
  EXPECT_EQ(table().rowCount(), 100 + 100 + 98) << "the rows of every file";
  EXPECT_EQ(table().cell(0, 2), "1");
  EXPECT_EQ(table().cell(297, 2), "4");
  clickButton(app::kSaveButton);
  const std::string name = kThreeLanguagesDraft;
  EXPECT_EQ(saved.names(),
            (Strings{name + ".track1.srt", name + ".track2.srt", name + ".track4.srt"}));
  EXPECT_EQ(status(), " 已保存 3 个文件");
  const TempFolder extracted;
  EXPECT_EQ(filesIn(saved),
            extractorFiles("--captions-only --by-track", kThreeLanguagesDraft, extracted));
}

TEST_F(ContentChoicesTest, EveryFormatByTrackHasTheExtractorsBytes) {
  SKIP_WITHOUT_CORPUS(kThreeLanguagesDraft);
  choose(app::kSameTimeTextsList, 2);
  // In the order of the save-style list checked in the first test, so `style` indexes both.
  const char* formats[] = {"txt", "srt", "vtt", "ass", "lrc", "json"};
  for (int style = 0; style < 6; ++style) {
    const TempFolder into;
    app::mainWindow().edit(app::kSaveFolderBox).setText(into.text());
    list(app::kSaveStyleList).setSelection(style);
    clickButton(app::kSaveButton);
    // Five files, one for each text track, since this time titles are not left out.
    EXPECT_EQ(into.names().size(), 5u) << formats[style];
    const TempFolder extracted;
    EXPECT_EQ(filesIn(into), extractorFiles(std::string("--by-track --format ") + formats[style],
                                            kThreeLanguagesDraft, extracted))
        << formats[style];
  }
}

TEST_F(ContentChoicesTest, SaveAsByTrackAsksOnceAndWritesBesideTheChosenName) {
  SKIP_WITHOUT_CORPUS(kEmojiDraft);
  choose(app::kSameTimeTextsList, 2);
  choose(app::kSavedTextsList, 2);
  typeTracks("1,2");
  list(app::kSaveStyleList).setSelection(2);
  // With several files, the chosen name's extension is kept and ".trackN" goes before it.
  answer = TempFolder::utf8(saved.path() / toUtf16("双语.vtt"));
  clickButton(app::kSaveAsButton);
  ASSERT_EQ(requests.size(), 1u) << "asked once";
  EXPECT_EQ(requests[0].initialName, std::string(kEmojiDraft) + ".vtt");
  EXPECT_TRUE(requests[0].filter.starts_with("WebVTT 字幕文件(*.vtt)|*.vtt|"))
      << "the style's first";
  EXPECT_EQ(saved.names(), (Strings{"双语.track1.vtt", "双语.track2.vtt"}));
  EXPECT_EQ(status(), " 已保存 2 个文件");
  EXPECT_EQ(readFile(saved.path() / toUtf16("双语.track2.vtt")),
            "WEBVTT\n\n00:00:00.000 --> 00:00:01.000\nThe prepared schedule\n\n"
            "00:00:01.000 --> 00:00:02.400\nAlways play with the phone while executing tasks\n\n"
            "00:00:02.400 --> 00:00:04.233\nCram by doing a large number of practice questions "
            "before the exam\n\n"
            "00:00:04.233 --> 00:00:05.500\nI still get nervous when I encounter new questions.\n");
}

// The save after a double-click and the timed save go through the same choices.
TEST_F(ContentChoicesTest, BothAutomaticSavesWriteTheFilesOfTheChoices) {
  const auto corpus = corpusDir("drafts");
  // Checked by hand instead of with SKIP_WITHOUT_CORPUS because this test imports by
  // double-clicking in the draft list.
  if (!corpus) GTEST_SKIP() << "no corpus of real drafts beside this checkout (../shared/corpus)";
  choose(app::kSavedTextsList, 1);
  choose(app::kSameTimeTextsList, 2);
  // Item 1 saves after a double-click; item 2 below is the timed save.
  list(app::kAutoSaveModeList).setSelection(1);
  app::mainWindow().edit(app::kDraftFolderBox).setText(TempFolder::utf8(*corpus) + "\\");
  ASSERT_TRUE(app::loadDraftListWindow());
  ASSERT_TRUE(waitForDraftListing());
  doubleClickDraft(kThreeLanguagesDraft);
  EXPECT_EQ(status(), " 已保存 3 个文件  首次保存成功！");
  EXPECT_EQ(saved.names().size(), 3u);

  const TempFolder other;
  app::mainWindow().edit(app::kSaveFolderBox).setText(other.text());
  list(app::kAutoSaveModeList).setSelection(2);
  // Posting WM_TIMER with the auto-save timer's id runs the timed save at once, without waiting
  // for its interval.
  PostMessageW(window, WM_TIMER, app::mainWindow().timer(app::kAutoSaveTimer).id(), 0);
  pumpMessages();
  EXPECT_TRUE(status().starts_with(" 定时保存成功！")) << status();
  EXPECT_TRUE(status().ends_with("  已保存 3 个文件")) << status();
  // Both saves used the same choices, so the two folders hold the same names and bytes.
  EXPECT_EQ(filesIn(other), filesIn(saved));
}

TEST_F(ContentChoicesTest, OneFileIsNamedAsBeforeAndNothingChosenIsNothingToSave) {
  SKIP_WITHOUT_CORPUS(kEmojiDraft);
  choose(app::kSavedTextsList, 2);
  // Only track 5, so a single file results; it keeps the plain draft name with no ".track5".
  typeTracks("5");
  clickButton(app::kSaveButton);
  EXPECT_EQ(status(), " " + std::string(kEmojiDraft) + ".srt  保存成功！");
  EXPECT_EQ(readFile(saved.path() / (std::string(kEmojiDraft) + ".srt")),
            "\xEF\xBB\xBF"
            "1\r\n00:00:00,000 --> 00:00:05,500\r\n@CodeL");
  // The draft has 5 tracks, so track 9 leaves the table empty.
  typeTracks("9");
  EXPECT_EQ(table().rowCount(), 0);
  clickButton(app::kSaveButton);
  EXPECT_EQ(status(), " 没有可保存的字幕");
  // Cleared so only a request made by this Save As would count.
  requests.clear();
  clickButton(app::kSaveAsButton);
  EXPECT_TRUE(requests.empty()) << "no dialog for an empty table";
}

// The track box as the user types into it: blanks around the numbers are taken, and what is
// wrong with it is said in the status bar until it is right, when what was said before returns.
TEST_F(ContentChoicesTest, TheTrackBoxTakesBlanksAndSaysWhatIsWrongWithIt) {
  SKIP_WITHOUT_CORPUS(kEmojiDraft);
  const std::string imported = status();
  const std::vector<SubtitleRow> rows = coreRows(kEmojiDraft);
  int tracks = 0;
  for (const SubtitleRow& row : rows) tracks = std::max(tracks, row.track);
  ASSERT_EQ(tracks, 5);
  // Counts the draft's rows whose track is among `chosen`, giving the row count each typed text
  // should show.
  const auto rowsOf = [&](std::vector<int> chosen) {
    int count = 0;
    for (const SubtitleRow& row : rows)
      count += std::count(chosen.begin(), chosen.end(), row.track) > 0;
    return count;
  };
  choose(app::kSavedTextsList, 2);
  const struct {
    const char* typed;
    int rows;
    std::string status;
  } cases[] = {
      {"1, 3", rowsOf({1, 3}), imported},
      {" 2 ", rowsOf({2}), imported},
      {"99", 0, "本草稿有 5 个文字轨道，没有轨道 99"},
      {"1,99", rowsOf({1}), "本草稿有 5 个文字轨道，没有轨道 99"},
      {"abc", 0, "轨道号无效"},
      {"1;3", 0, "轨道号无效"},
      {"5", rowsOf({5}), imported},
  };
  for (const auto& c : cases) {
    typeTracks(c.typed);
    EXPECT_EQ(table().rowCount(), c.rows) << "\"" << c.typed << "\"";
    EXPECT_EQ(status(), c.status) << "\"" << c.typed << "\"";
  }
  // Leaves an invalid text in the box, then switches away, so the error must go once the box stops
  // counting.
  typeTracks("abc");
  choose(app::kSavedTextsList, 0);
  EXPECT_EQ(status(), imported) << "the box no longer counts";
  EXPECT_EQ(table().rowCount(), static_cast<int>(rows.size()));
}

// An import with chosen tracks the draft does not have says so in place of the import's text.
TEST_F(ContentChoicesTest, AnImportOfADraftWithoutTheChosenTrackSaysSo) {
  const std::string atStart = status();
  choose(app::kSavedTextsList, 2);
  // No draft is shown yet, so track 6 cannot be judged missing and the status stays as at start.
  typeTracks("6");
  EXPECT_EQ(status(), atStart) << "no draft shown: nothing to count";
  // The import happens after the choices, so the message comes from the import path rather than
  // from typing.
  SKIP_WITHOUT_CORPUS(kEmojiDraft);
  EXPECT_EQ(table().rowCount(), 0);
  EXPECT_EQ(status(), "本草稿有 5 个文字轨道，没有轨道 6");
}

}  // namespace
}  // namespace talvoren::test
