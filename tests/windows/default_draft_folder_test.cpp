// The draft folder the program starts with on a machine where the rule's folder does not exist:
// under Wine the profile is C:\users\<name> (lower case), so the rule finds no user name, which
// is the case of a profile on another drive or a renamed profile folder.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/control_names.h"
#include "app/main_window.h"
#include "app/shared_state.h"
#include "drafts/default_draft_folder.h"
#include "gui/run_time.h"
#include "platform/file_write.h"
#include "platform/known_folders.h"
#include "platform/utf16.h"
#include "fresh_run_directory.h"
#include "window_probe.h"

namespace talvoren::app {
namespace {

constexpr char kDrafts[] = "\\User Data\\Projects\\com.lveditor.draft";

std::filesystem::path pathOf(const std::string& utf8) {
  return std::filesystem::path(toUtf16(utf8));
}

// The editors' folders made in the prefix's local application data, removed at the end.
class DefaultDraftFolderTest : public testing::Test {
 protected:
  void SetUp() override {
    appData = localAppDataFolder();
    ASSERT_FALSE(appData.empty());
    for (const char* editor : {"\\JianyingPro", "\\CapCut"}) {
      ASSERT_FALSE(folderExists(appData + editor)) << "the test makes and removes it";
    }
    const std::string byRule = defaultDraftFolder(desktopFolder());
    ASSERT_FALSE(folderExists(byRule.substr(0, byRule.size() - 1))) << byRule;
  }
  void TearDown() override { removeEditorsFolders(); }

  void removeEditorsFolders() {
    std::error_code ignored;
    for (const char* editor : {"\\JianyingPro", "\\CapCut"}) {
      std::filesystem::remove_all(pathOf(appData + editor), ignored);
    }
  }

  // 草稿路径 as the program shows it after a start with no settings stored.
  std::string startFolder() {
    const test::FreshRunDirectory fresh;
    gui::initialiseRunTime();
    if (!sharedStateExists()) createSharedState();
    if (!loadMainWindow()) return "(the main window did not load)";
    const std::string shown = test::textOf(mainWindow().control(kDraftFolderBox).handle());
    PostMessageW(mainWindow().handle(), WM_CLOSE, 0, 0);
    EXPECT_EQ(gui::runMessageLoop(), 0);
    return shown;
  }

  std::string appData;
};

TEST_F(DefaultDraftFolderTest, TheAppDataFolderWhenTheRulesFolderIsMissing) {
  const struct {
    const char* name;
    std::vector<std::string> editors;  // whose draft folders exist
    const char* shownEditor;           // "" for the rule's folder
  } cases[] = {
      {"the editor's", {"\\JianyingPro"}, "\\JianyingPro"},
      {"the international edition's", {"\\CapCut"}, "\\CapCut"},
      {"both: the editor's first", {"\\CapCut", "\\JianyingPro"}, "\\JianyingPro"},
      {"neither", {}, ""},
  };
  for (const auto& c : cases) {
    for (const std::string& editor : c.editors) {
      std::filesystem::create_directories(pathOf(appData + editor + kDrafts));
    }
    const std::string expected = *c.shownEditor ? appData + c.shownEditor + kDrafts + "\\"
                                                : defaultDraftFolder(desktopFolder());
    EXPECT_EQ(startFolder(), expected) << c.name;
    removeEditorsFolders();
  }
}

}  // namespace
}  // namespace talvoren::app
