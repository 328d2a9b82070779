/*
 * Checks what loading the main window does with whatever settings are stored before it. Covered
 * are a first start writing its defaults, the version in the caption and the status bar, stored
 * list indices clamped to their lists, a restored mode and interval driving the box and the timer,
 * creating only the default save folder, listing the stored draft folder, and a UTF-8 settings
 * file read and kept in UTF-8. Each test calls start, which closes any open window, removes the
 * settings file, writes the given settings through the profile functions and loads the window.
 * close posts WM_CLOSE and runs the message loop until it ends, and TearDown calls it, so no
 * window outlives a test.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/control_names.h"
#include "app/main_window.h"
#include "app/shared_state.h"
#include "app/start_sequence.h"
#include "desktop/auto_save.h"
#include "draft_listing_wait.h"
#include "fresh_run_directory.h"
#include "gui/run_time.h"
#include "stored_settings_probe.h"
#include "support/temp_folder.h"
#include "talvoren/version.h"
#include "window_probe.h"

namespace talvoren::test {
namespace {

// The main window started on the settings a test has stored, closed again by the test or at its
// end.
class StartSequenceTest : public testing::Test {
 protected:
  void SetUp() override {
    gui::initialiseRunTime();
    // The shared state is made once and then reused by every later test in the process.
    if (!app::sharedStateExists()) app::createSharedState();
  }
  void TearDown() override { close(); }

  void start(const std::vector<StoredSetting>& settings = {}) {
    close();
    // Removing the file first means only the given settings are present. With none given, the
    // start is a first start with no file.
    std::filesystem::remove(FreshRunDirectory::settingsFile());
    storeSettings(settings);
    ASSERT_TRUE(app::loadMainWindow());
    started = true;
  }
  void close() {
    // Nothing to close before any start or once the window is gone. The loop must end with 0, as a
    // close by the user does.
    if (!started || !app::mainWindow().isLoaded()) return;
    PostMessageW(app::mainWindow().handle(), WM_CLOSE, 0, 0);
    EXPECT_EQ(gui::runMessageLoop(), 0);
  }

  static gui::ComboBox& list(const char* name) { return app::mainWindow().comboBox(name); }
  static gui::Edit& edit(const char* name) { return app::mainWindow().edit(name); }
  static int timerPeriod() { return app::mainWindow().timer(app::kAutoSaveTimer).period(); }
  // Compared as text, so the trailing backslash and the drive letter's case both matter.
  static std::string defaultSaveFolder() { return gui::runDirectory() + "\\字幕保存\\"; }

  FreshRunDirectory runDirectory;
  // A temporary folder outside the run directory, used as a stored draft folder and as a save
  // folder the start must not make.
  TempFolder elsewhere;
  bool started = false;
};

// A draft folder the start did not find is shown but not stored (each start looks again).
TEST_F(StartSequenceTest, FirstStartStoresTheSaveFolderAndTheIntervalAndMakesTheSaveFolder) {
  start();
  EXPECT_TRUE(std::filesystem::exists(FreshRunDirectory::settingsFile()));
  const std::string draftFolder = edit(app::kDraftFolderBox).text();
  EXPECT_TRUE(draftFolder.ends_with("\\com.lveditor.draft\\")) << draftFolder;
  // If the editor's folder exists on the machine, the stored-or-not check below would prove
  // nothing, so the test stops here.
  ASSERT_FALSE(std::filesystem::exists(toUtf16(draftFolder))) << "no editor on this machine";
  EXPECT_EQ(storedSetting(kDraftFolderSetting), std::nullopt);
  EXPECT_EQ(storedSetting(kSaveFolderSetting), defaultSaveFolder());
  EXPECT_EQ(storedSetting(kAutoSaveIntervalSetting), "10");
  // The lists are set from code, which raises no event: nothing stores them until the user
  // chooses.
  EXPECT_EQ(storedSetting(kSaveStyleSetting), std::nullopt);
  EXPECT_EQ(storedSetting(kAutoSaveModeSetting), std::nullopt);
  EXPECT_TRUE(std::filesystem::is_directory(FreshRunDirectory::saveFolder()));
  // Item 1 is selected from code, which is why the stored value above stays missing.
  EXPECT_EQ(list(app::kSaveStyleList).selection(), 1) << "SubRip by default";
  EXPECT_EQ(list(app::kAutoSaveModeList).selection(), 0);
  EXPECT_EQ(app::sharedState().settingsPath, gui::runDirectory() + "\\config.ini");
}

TEST_F(StartSequenceTest, CaptionAndStatusPartOneCarryTheVersion) {
  start();
  EXPECT_EQ(app::versionText(), kProjectVersion);
  EXPECT_EQ(textOf(app::mainWindow().handle()), std::string("Talvoren ver") + kProjectVersion);
  EXPECT_EQ(app::mainWindow().statusBar(app::kStatusBar).partText(1),
            std::string("版本号 Ver") + kProjectVersion);
  EXPECT_TRUE(IsWindowVisible(app::mainWindow().handle()));
}

// Traced from the cases: past the end gives the last index (5 for the save style, 2 for the mode),
// and a negative number gives -1. Text without a leading digit gives 0. Full-width digits count as
// digits, so "１０" reads as 10 and gives 5. Reading stops at the first non-digit, so "0.5" gives 0
// and "1e9" gives 1.
TEST_F(StartSequenceTest, StoredSelectionsAreClampedToTheirLists) {
  const struct {
    SettingKey setting;
    const char* list;
    const char* stored;
    int selection;
  } cases[] = {
      {kSaveStyleSetting, app::kSaveStyleList, "0", 0},
      {kSaveStyleSetting, app::kSaveStyleList, "7", 5},  // past the end: the last item
      {kSaveStyleSetting, app::kSaveStyleList, "-3", -1},
      {kSaveStyleSetting, app::kSaveStyleList, "abc", 0},
      {kSaveStyleSetting, app::kSaveStyleList, "１", 1},  // full-width digit
      {kSaveStyleSetting, app::kSaveStyleList, "0.5", 0},
      {kSaveStyleSetting, app::kSaveStyleList, "4", 4},
      {kSaveStyleSetting, app::kSaveStyleList, "１０", 5},
      {kSaveStyleSetting, app::kSaveStyleList, "1e9", 1},
      {kAutoSaveModeSetting, app::kAutoSaveModeList, "1", 1},
      {kAutoSaveModeSetting, app::kAutoSaveModeList, "1e9", 1},
      {kAutoSaveModeSetting, app::kAutoSaveModeList, "7", 2},
      {kAutoSaveModeSetting, app::kAutoSaveModeList, "-3", -1},
  };
  for (const auto& c : cases) {
    // Each case starts afresh with only its own key stored.
    start({{c.setting, c.stored}});
    EXPECT_EQ(list(c.list).selection(), c.selection) << c.list << " " << c.stored;
    // The stored text stays as written, even when it was out of range.
    EXPECT_EQ(storedSetting(c.setting), c.stored) << "restoring a selection stores nothing";
  }
}

// The interval is in seconds and may hold a fraction: "0.5" gives 500 ms, and "abc" and "-4" give
// 0. Only mode "2" enables the box. Other modes, -3 included, keep its text but give a period of
// 0.
TEST_F(StartSequenceTest, RestoredModeDecidesTheIntervalBoxAndTheTimer) {
  const struct {
    const char* mode;
    const char* interval;
    bool enabled;
    int period;
  } cases[] = {
      {"2", "0.5", true, 500},
      {"2", "10", true, 10000},
      {"2", "abc", true, 0},
      {"2", "１０", true, 10000},
      {"2", "1e9", true, kLongestTimerPeriodMs},  // bounded, never wrapped
      {"2", "-4", true, 0},
      {"0", "10", false, 0},
      {"1", "10", false, 0},
      {"1", "0.5", false, 0},
      {"-3", "10", false, 0},
  };
  for (const auto& c : cases) {
    start({{kAutoSaveModeSetting, c.mode}, {kAutoSaveIntervalSetting, c.interval}});
    const std::string label = std::string("mode ") + c.mode + ", interval " + c.interval;
    EXPECT_EQ(edit(app::kIntervalBox).text(), c.interval) << label;
    EXPECT_EQ(edit(app::kIntervalBox).enabled(), c.enabled) << label;
    EXPECT_EQ(timerPeriod(), c.period) << label;
    // The interval is written back as the same text, never as the value it was read as.
    EXPECT_EQ(storedSetting(kAutoSaveIntervalSetting), c.interval) << label << ": stored back";
  }
}

// A path naming the run directory with its drive letter in the other case.
std::string otherCase(std::string path) {
  // Flips the case of the first character, the drive letter (for example "C:" becomes "c:"), so
  // that the path names the same folder with different text. It expects a non-empty path.
  path[0] = static_cast<char>(std::isupper(static_cast<unsigned char>(path[0]))
                                  ? std::tolower(static_cast<unsigned char>(path[0]))
                                  : std::toupper(static_cast<unsigned char>(path[0])));
  return path;
}

// Only nothing stored, or a value equal as text to the default, leads to the folder being made. A
// missing final backslash or the other letter case is enough to stop it.
TEST_F(StartSequenceTest, OnlyTheExactDefaultSaveFolderIsCreated) {
  const std::string standard = defaultSaveFolder();
  const std::string missingElsewhere = elsewhere.text() + "字幕\\";
  const struct {
    std::optional<std::string> stored;
    bool created;
  } cases[] = {
      {std::nullopt, true},
      {standard, true},
      {standard.substr(0, standard.size() - 1), false},  // without its final backslash
      {otherCase(standard), false},
      {missingElsewhere, false},
  };
  for (const auto& c : cases) {
    // The folder is removed before each start, so each case sees creation afresh.
    std::filesystem::remove_all(FreshRunDirectory::saveFolder());
    std::vector<StoredSetting> settings;
    if (c.stored) settings.push_back({kSaveFolderSetting, *c.stored});
    start(settings);
    const std::string label = c.stored.value_or("(none stored)");
    // The box and the file show the stored value unchanged, or the default when nothing was
    // stored.
    EXPECT_EQ(edit(app::kSaveFolderBox).text(), c.stored.value_or(standard)) << label;
    EXPECT_EQ(storedSetting(kSaveFolderSetting), c.stored.value_or(standard)) << label;
    EXPECT_EQ(std::filesystem::is_directory(FreshRunDirectory::saveFolder()), c.created) << label;
  }
  // Checked after all the cases: missingElsewhere was never made.
  EXPECT_TRUE(elsewhere.names().empty()) << "a folder of the user's choice is never made";
}

TEST_F(StartSequenceTest, AnExistingDefaultSaveFolderKeepsWhatItHolds) {
  std::filesystem::create_directory(FreshRunDirectory::saveFolder());
  const auto earlier = FreshRunDirectory::saveFolder() / L"earlier.srt";
  { std::ofstream(earlier, std::ios::binary) << "kept"; }
  start();
  // A file of 4 bytes still there with its 4 bytes shows the existing folder was neither replaced
  // nor emptied.
  ASSERT_TRUE(std::filesystem::exists(earlier));
  EXPECT_EQ(std::filesystem::file_size(earlier), 4u);
}

TEST_F(StartSequenceTest, TheDraftListListsTheStoredDraftFolder) {
  // Two subfolders, each holding a draft_content.json, give two rows.
  elsewhere.writeFile("甲/draft_content.json", "{}");
  elsewhere.writeFile("乙/draft_content.json", "{}");
  start({{kDraftFolderSetting, elsewhere.text()}});
  EXPECT_EQ(edit(app::kDraftFolderBox).text(), elsewhere.text());
  gui::ReportList& drafts = app::draftListWindow()->reportList(app::kDraftList);
  // Rows are counted only once waitForDraftListing returns true.
  ASSERT_TRUE(waitForDraftListing());
  ASSERT_EQ(drafts.rowCount(), 2);
  std::vector<std::string> names = {drafts.cell(0, 0), drafts.cell(1, 0)};
  // Sorted, so the check does not depend on the order the rows are listed in.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"乙", "甲"}));
}

// config.ini as Notepad saves it, in UTF-8 with or without the byte-order mark: read, and after a
// change still UTF-8 (GBK written into it would read back as other characters) reading the same.
TEST_F(StartSequenceTest, AUtf8SettingsFileIsReadAndKeptInUtf8) {
  const std::string settings =
      "[读取]\r\n路径=" + elsewhere.text() + "\r\n\r\n[保存]\r\n路径=D:\\字幕 保存\\\r\n样式=0\r\n";
  // Two passes: the file without and with the UTF-8 byte-order mark in front.
  for (const std::string mark : {"", "\xEF\xBB\xBF"}) {
    close();
    std::filesystem::remove(FreshRunDirectory::settingsFile());
    // Written in binary, so the bytes reach the file exactly as given.
    std::ofstream(FreshRunDirectory::settingsFile(), std::ios::binary) << mark + settings;
    // Loaded directly instead of through start, which would remove the file just written.
    ASSERT_TRUE(app::loadMainWindow());
    started = true;
    const std::string with = mark.empty() ? "without the mark" : "with the mark";
    EXPECT_EQ(edit(app::kDraftFolderBox).text(), elsewhere.text()) << with;
    EXPECT_EQ(edit(app::kSaveFolderBox).text(), "D:\\字幕 保存\\") << with;
    EXPECT_EQ(list(app::kSaveStyleList).selection(), 0) << with;
    // Setting the interval's text makes the program store it, which is the change checked below.
    edit(app::kIntervalBox).setText("25");
    // Changed in place: the stored lines as they were, the new key in UTF-8 at its section's end.
    const std::string expected =
        mark + "[读取]\r\n路径=" + elsewhere.text() +
        "\r\n\r\n[保存]\r\n路径=D:\\字幕 保存\\\r\n样式=0\r\n自保时隔=25\r\n";
    std::ifstream stored(FreshRunDirectory::settingsFile(), std::ios::binary);
    // Compared byte for byte: the mark kept when there was one, the earlier lines untouched, the
    // new key added at the end of its section.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(stored), {}), expected) << with;
    close();
    // The file as rewritten must read back the same on a new start; started stays true, so the
    // next pass or TearDown closes this window.
    ASSERT_TRUE(app::loadMainWindow());
    EXPECT_EQ(edit(app::kSaveFolderBox).text(), "D:\\字幕 保存\\") << with << ", started again";
    EXPECT_EQ(edit(app::kIntervalBox).text(), "25") << with << ", started again";
  }
}

}  // namespace
}  // namespace talvoren::test
