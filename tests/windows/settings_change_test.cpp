/*
 * Checks that each change on the main window's save page is written to the settings file at once
 * and takes effect in the same run. Covered are list choices stored as their index, the auto-save
 * mode deciding the interval box and the timer, keystrokes in the interval box setting the period,
 * a settings file that cannot be written, and the folder buttons and label. Every check reads the
 * file back through storedSetting. SaveFolderControlsTest replaces gui::folderBrowser and
 * gui::shellOpener with lambdas that record what they are given, and puts the real ones back in
 * TearDown.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/control_names.h"
#include "app/main_window.h"
#include "draft_test_drafts.h"
#include "gui/folder_browser.h"
#include "gui/shell_open.h"
#include "stored_settings_probe.h"

namespace talvoren::test {
namespace {

// The main window after a first start: every change the user makes is stored at once.
class SettingsChangeTest : public DraftWindowsTest {
 protected:
  void SetUp() override {
    DraftWindowsTest::SetUp();
    // Every test below acts on this page's controls, so it is shown before each one.
    app::mainWindow().tabControl(app::kSettingsTabs).selectTab(1);  // the "保存" page, shown
  }
  static gui::ComboBox& list(const char* name) { return app::mainWindow().comboBox(name); }
  static gui::Edit& edit(const char* name) { return app::mainWindow().edit(name); }
  // The tests read a period of 0 as the timer not running; the timed mode gives the box's seconds
  // times 1000.
  static int timerPeriod() { return app::mainWindow().timer(app::kAutoSaveTimer).period(); }

  // The user moves to another item with the arrow keys.
  static void choose(const char* name, int index) {
    // Choosing the item already selected would change nothing, so a stored value checked
    // afterwards could come from an earlier step rather than this choice.
    ASSERT_NE(list(name).selection(), index) << name << ": a choice that changes the selection";
    ASSERT_TRUE(chooseWithKeys(list(name).handle(), index)) << name;
  }
  static void type(const char* name, WPARAM key) {
    const HWND box = edit(name).handle();
    // The box gets the focus first, so the key reaches it as a user's keystroke would.
    SetFocus(box);
    pressKey(box, key);
  }
};

TEST_F(SettingsChangeTest, ChoosingAnItemStoresItsIndex) {
  const struct {
    const char* list;
    SettingKey setting;
    int index;
    const char* stored;
  } cases[] = {
      // The first start selects 字幕(*.srt) without storing it.
      {app::kSaveStyleList, kSaveStyleSetting, 0, "0"},
      {app::kSaveStyleList, kSaveStyleSetting, 1, "1"},        // 字幕(*.srt)
      {app::kAutoSaveModeList, kAutoSaveModeSetting, 2, "2"},  // 定时自动保存
      {app::kAutoSaveModeList, kAutoSaveModeSetting, 1, "1"},
      {app::kAutoSaveModeList, kAutoSaveModeSetting, 0, "0"},
  };
  // The cases share one window and run in order, so each index must differ from what the case
  // before left selected: the start selects item 1, so 0 comes first, then 1 again.
  for (const auto& c : cases) {
    choose(c.list, c.index);
    EXPECT_EQ(storedSetting(c.setting), c.stored) << c.list << " item " << c.index;
  }
}

TEST_F(SettingsChangeTest, OnlyTheTimedModeEnablesTheIntervalBoxAndRunsTheTimer) {
  const struct {
    int mode;
    bool enabled;
    int period;
  } steps[] = {{2, true, 10000}, {0, false, 0}, {2, true, 10000}, {1, false, 0}};
  for (const auto& step : steps) {
    choose(app::kAutoSaveModeList, step.mode);
    EXPECT_EQ(edit(app::kIntervalBox).enabled(), step.enabled) << "mode " << step.mode;
    EXPECT_EQ(timerPeriod(), step.period) << "mode " << step.mode;
    // Disabling the box leaves its text alone, which is why the timed mode comes back with 10000
    // each time.
    EXPECT_EQ(edit(app::kIntervalBox).text(), "10") << "the box keeps its text";
  }
}

TEST_F(SettingsChangeTest, EachKeystrokeInTheIntervalBoxSetsThePeriodAndIsStored) {
  choose(app::kAutoSaveModeList, 2);
  const HWND box = edit(app::kIntervalBox).handle();
  // With the whole text selected, the first Backspace empties the box.
  SendMessageW(box, EM_SETSEL, 0, -1);
  const struct {
    WPARAM key;
    const char* text;
    int period;
  } keystrokes[] = {{VK_BACK, "", 0}, {'1', "1", 1000}, {'5', "15", 15000}, {VK_BACK, "1", 1000}};
  for (const auto& keystroke : keystrokes) {
    type(app::kIntervalBox, keystroke.key);
    EXPECT_EQ(edit(app::kIntervalBox).text(), keystroke.text);
    EXPECT_EQ(timerPeriod(), keystroke.period) << keystroke.text;
    EXPECT_EQ(storedSetting(kAutoSaveIntervalSetting), keystroke.text) << "stored as typed";
  }
}

// A config.ini that cannot be written (read-only) keeps each choice for this run and says why, once
// for the same reason.
TEST_F(SettingsChangeTest, ASettingThatCannotBeStoredIsSaidOnceAndHoldsForTheRun) {
  const std::wstring file = FreshRunDirectory::settingsFile().wstring();
  // A read-only file makes the write of the next choice fail.
  ASSERT_TRUE(SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY));
  // Cleared so that the part holds only what this choice says.
  app::mainWindow().statusBar(app::kStatusBar).setPartText(0, "");
  choose(app::kAutoSaveModeList, 2);
  const std::string said = app::mainWindow().statusBar(app::kStatusBar).partText(0);
  EXPECT_TRUE(said.starts_with(" 设置无法写入 config.ini（")) << said;
  EXPECT_TRUE(said.ends_with("），本次运行仍然有效")) << said;
  // Mode 2 still runs the timer from the box's "10", although nothing could be stored.
  EXPECT_EQ(timerPeriod(), 10000) << "the choice holds";
  app::mainWindow().statusBar(app::kStatusBar).setPartText(0, "");
  // A second failing write for the same reason must leave the cleared part empty.
  choose(app::kAutoSaveModeList, 1);
  EXPECT_EQ(app::mainWindow().statusBar(app::kStatusBar).partText(0), "") << "said once";
  EXPECT_EQ(list(app::kAutoSaveModeList).selection(), 1);
  // The attribute is cleared so that later tests can rewrite or remove the file.
  SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL);
}

// The folder dialog and the shell answered by the test; the real ones come back afterwards.
class SaveFolderControlsTest : public SettingsChangeTest {
 protected:
  void SetUp() override {
    SettingsChangeTest::SetUp();
    // std::exchange puts in the recording lambda and keeps the real browser for TearDown. The
    // lambda returns `answer`, and an empty answer acts as a cancelled dialog.
    savedBrowser = std::exchange(gui::folderBrowser(),
                                 [this](HWND, std::string_view prompt, std::string_view) {
                                   prompts.emplace_back(prompt);
                                   return answer;
                                 });
    savedOpener = std::exchange(gui::shellOpener(),
                                [this](std::string_view path) { opened.emplace_back(path); });
  }
  void TearDown() override {
    // Restored before the base TearDown, because the lambdas capture this fixture and must not be
    // called after it ends.
    gui::folderBrowser() = std::move(savedBrowser);
    gui::shellOpener() = std::move(savedOpener);
    SettingsChangeTest::TearDown();
  }
  static HWND control(const char* name) { return app::mainWindow().control(name).handle(); }

  gui::FolderBrowser savedBrowser;
  gui::ShellOpener savedOpener;
  std::string answer;
  std::vector<std::string> prompts;
  std::vector<std::string> opened;
};

TEST_F(SaveFolderControlsTest, BrowsingSetsTheSaveFolderWithABackslashAndStoresIt) {
  const struct {
    const char* chosen;
    const char* box;
  } cases[] = {
      {"D:\\subs", "D:\\subs\\"},
      {"D:\\", "D:\\\\"},  // a drive root gets its second backslash
      // Characters code page 936 cannot hold: the settings file must keep them all the same.
      {"C:\\Users\\김철수\\字幕 😀", "C:\\Users\\김철수\\字幕 😀\\"},
      {"", "C:\\Users\\김철수\\字幕 😀\\"},  // cancelled: unchanged
  };
  for (const auto& c : cases) {
    answer = c.chosen;
    // The point is inside the button, so the click lands on it.
    click(control(app::kBrowseSaveFolderButton), {12, 12});
    EXPECT_EQ(edit(app::kSaveFolderBox).text(), c.box) << c.chosen;
    EXPECT_EQ(storedSetting(kSaveFolderSetting), c.box) << c.chosen;
  }
  // One prompt for each click, the cancelled one included.
  EXPECT_EQ(prompts, std::vector<std::string>(std::size(cases), "请选择文件保存路径"));
}

TEST_F(SaveFolderControlsTest, BrowsingForTheDraftFolderStoresIt) {
  answer = "E:\\剪映草稿";
  click(control(app::kBrowseDraftFolderButton), {12, 12});
  EXPECT_EQ(storedSetting(kDraftFolderSetting), "E:\\剪映草稿\\");
}

TEST_F(SaveFolderControlsTest, PressingTheLabelOpensTheSaveFolderInTheShell) {
  answer = "D:\\字幕";
  click(control(app::kBrowseSaveFolderButton), {12, 12});
  click(control(app::kOpenSaveFolderLabel), {10, 10});
  // The shell is given the folder as the box holds it, with the backslash that browsing added.
  EXPECT_EQ(opened, std::vector<std::string>{"D:\\字幕\\"});
  // The right button opens nothing.
  const HWND label = control(app::kOpenSaveFolderLabel);
  PostMessageW(label, WM_RBUTTONDOWN, MK_RBUTTON, pointParam({10, 10}));
  PostMessageW(label, WM_RBUTTONUP, 0, pointParam({10, 10}));
  // The posted button messages are handled only once the messages are pumped.
  pumpMessages();
  EXPECT_EQ(opened.size(), 1u);
}

}  // namespace
}  // namespace talvoren::test
