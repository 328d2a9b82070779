// The draft folder of a first start (no config.ini): the location the editor was told, in its
// settings file under the prefix's local application data folder or in the registry, else the
// editors' own default folders there; and the extractor's --list without a folder, which looks in
// the same order.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/control_names.h"
#include "app/draft_list_window.h"
#include "app/main_window.h"
#include "app/shared_state.h"
#include "child_program.h"
#include "desktop/start_rules.h"
#include "draft_listing_wait.h"
#include "drafts/default_draft_folder.h"
#include "gui/run_time.h"
#include "platform/file_bytes.h"
#include "platform/file_write.h"
#include "platform/known_folders.h"
#include "platform/utf16.h"
#include "stored_settings_probe.h"
#include "support/temp_folder.h"
#include "window_probe.h"

namespace talvoren::app {
namespace {

constexpr char kDefaultDrafts[] = "\\User Data\\Projects\\com.lveditor.draft\\";
constexpr wchar_t kBytedanceKey[] = L"Software\\Bytedance";
// The status bar's first text as the main window opens, where nothing was said at the start.
constexpr char kWelcome[] = "欢迎使用Talvoren！";

std::filesystem::path pathOf(const std::string& utf8) {
  return std::filesystem::path(toUtf16(utf8));
}

// A text as Qt writes it without a codec: a backslash doubled, every character outside ASCII as
// "\x" and its UTF-16 unit in hex.
std::string qtEscaped(const std::string& utf8) {
  std::string out;
  for (const wchar_t unit : toUtf16(utf8)) {
    if (unit == L'\\') {
      out += "\\\\";
    } else if (unit < 0x80) {
      out += static_cast<char>(unit);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%04x", static_cast<unsigned>(unit));
      out += hex;
    }
  }
  return out;
}

struct FirstStart {
  std::string box;                    // 草稿路径
  std::optional<std::string> stored;  // config.ini's draft folder
  std::string status;                 // the status bar's first text
  std::vector<std::string> drafts;    // the draft list's names
};

// The editors' folders in the prefix's local application data and JianyingPro's registry key are
// the test's own: none exists before, and what it made goes at the end.
class FirstStartDraftFolderTest : public testing::Test {
 protected:
  void SetUp() override {
    appData = localAppDataFolder();
    ASSERT_FALSE(appData.empty());
    for (const char* editor : {"\\JianyingPro", "\\CapCut"}) {
      ASSERT_FALSE(folderExists(appData + editor)) << "the test makes and removes it";
    }
    HKEY key = nullptr;
    ASSERT_NE(RegOpenKeyExW(HKEY_CURRENT_USER, kBytedanceKey, 0, KEY_READ, &key), ERROR_SUCCESS)
        << "the test makes and removes it";
  }
  void TearDown() override { removeEditorsPlaces(); }

  void removeEditorsPlaces() {
    std::error_code ignored;
    for (const char* editor : {"\\JianyingPro", "\\CapCut"}) {
      std::filesystem::remove_all(pathOf(appData + editor), ignored);
    }
    RegDeleteTreeW(HKEY_CURRENT_USER, kBytedanceKey);
  }

  void writeEditorSettings(const char* editor, const std::string& bytes) {
    const std::filesystem::path file = pathOf(appData + editor + std::string(kEditorSettingsFile));
    std::filesystem::create_directories(file.parent_path());
    ASSERT_TRUE(writeFileAtomically(toUtf8(file.wstring()), bytes).ok);
  }

  void setRegistryLocation(const std::string& folder) {
    const std::wstring value = toUtf16(folder);
    ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, toUtf16(kJianyingRegistryKey).c_str(),
                              toUtf16(kCustomDraftPathKey).c_str(), REG_SZ, value.c_str(),
                              static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t))),
              ERROR_SUCCESS);
  }

  // A configured folder with Chinese characters in its name, holding one draft.
  std::string makeConfiguredFolder(const std::string& name) {
    const std::filesystem::path folder = drafts.makeFolder(name + "\\草稿一");
    drafts.writeFile(name + "\\草稿一\\draft_content.json", "{}");
    return toUtf8(folder.parent_path().wstring());
  }

  // The program started with no config.ini, looked at once its draft list is filled.
  FirstStart start() {
    const test::FreshRunDirectory fresh;
    return startWithSettings();
  }
  // The same with the config.ini an earlier start left.
  FirstStart startWithSettings() {
    gui::initialiseRunTime();
    if (!sharedStateExists()) createSharedState();
    FirstStart seen;
    if (!loadMainWindow()) return {"(the main window did not load)", {}, {}, {}};
    EXPECT_TRUE(test::waitForDraftListing());
    seen.box = test::textOf(mainWindow().control(kDraftFolderBox).handle());
    seen.stored = test::storedSetting(kDraftFolderSetting);
    seen.status = mainWindow().statusBar(kStatusBar).partText(0);
    gui::ReportList& list = draftListWindow()->reportList(kDraftList);
    for (int row = 0; row < list.rowCount(); ++row) seen.drafts.push_back(list.cell(row, 0));
    PostMessageW(mainWindow().handle(), WM_CLOSE, 0, 0);
    EXPECT_EQ(gui::runMessageLoop(), 0);
    return seen;
  }

  std::string editorDefault(const char* editor) { return appData + editor + kDefaultDrafts; }

  std::string appData;
  test::TempFolder drafts;
};

TEST_F(FirstStartDraftFolderTest, TheLocationJianyingProWasToldInItsSettingsFile) {
  const std::string folder = makeConfiguredFolder("剪映草稿");
  // Its default folder exists too, and CapCut's: the configured location comes first.
  std::filesystem::create_directories(pathOf(editorDefault("\\JianyingPro")));
  std::filesystem::create_directories(pathOf(editorDefault("\\CapCut")));
  writeEditorSettings("\\JianyingPro",
                      "[General]\r\ncurrentCustomDraftPath=" + qtEscaped(folder) + "\r\n");
  const FirstStart seen = start();
  EXPECT_EQ(seen.box, folder + "\\");
  EXPECT_EQ(seen.stored, folder + "\\");
  EXPECT_EQ(seen.drafts, std::vector<std::string>{"草稿一"});
  EXPECT_EQ(seen.status, kWelcome);
}

TEST_F(FirstStartDraftFolderTest, CapCutsSettingsFileInUtf8AfterJianyingProsMissingPlaces) {
  const std::string folder = makeConfiguredFolder("CapCut 草稿");
  // JianyingPro was told of a folder that is gone, and has no default folder.
  writeEditorSettings("\\JianyingPro", "[General]\ncurrentCustomDraftPath=D:\\\\没有\n");
  std::string utf8Value;
  for (const char c : folder) utf8Value += c == '\\' ? std::string("\\\\") : std::string(1, c);
  writeEditorSettings("\\CapCut",
                      "\xEF\xBB\xBF[General]\r\ncurrentCustomDraftPath=\"" + utf8Value + "\"\r\n");
  std::filesystem::create_directories(pathOf(editorDefault("\\CapCut")));
  const FirstStart seen = start();
  EXPECT_EQ(seen.box, folder + "\\");
  EXPECT_EQ(seen.drafts, std::vector<std::string>{"草稿一"});
}

TEST_F(FirstStartDraftFolderTest, TheRegistryValueOfOlderVersionsAlone) {
  const std::string folder = makeConfiguredFolder("旧版草稿");
  setRegistryLocation(folder);
  const FirstStart seen = start();
  EXPECT_EQ(seen.box, folder + "\\");
  EXPECT_EQ(seen.stored, folder + "\\");
  EXPECT_EQ(seen.drafts, std::vector<std::string>{"草稿一"});
}

// The default folders sit in the local application data folder of the prefix's user, found by
// the system's known folder, never by a user name (the profile folder's name under Wine is not
// the one the desktop folder's path would suggest).
TEST_F(FirstStartDraftFolderTest, TheEditorsDefaultFoldersInTheUsersLocalAppData) {
  wchar_t variable[MAX_PATH] = {};
  ASSERT_GT(GetEnvironmentVariableW(L"LOCALAPPDATA", variable, MAX_PATH), 0u);
  ASSERT_EQ(toUtf8(variable), appData) << "the known folder is the user's own";
  const struct {
    const char* what;
    std::vector<const char*> editors;  // whose default folders exist
    const char* shown;
  } cases[] = {
      {"JianyingPro's", {"\\JianyingPro"}, "\\JianyingPro"},
      {"CapCut's", {"\\CapCut"}, "\\CapCut"},
      {"both: JianyingPro's first", {"\\CapCut", "\\JianyingPro"}, "\\JianyingPro"},
  };
  for (const auto& c : cases) {
    for (const char* editor : c.editors) {
      std::filesystem::create_directories(pathOf(editorDefault(editor) + "草稿"));
    }
    const FirstStart seen = start();
    EXPECT_EQ(seen.box, editorDefault(c.shown)) << c.what;
    EXPECT_EQ(seen.box.find("\\\\"), std::string::npos) << c.what << ": no empty name";
    EXPECT_EQ(seen.drafts, std::vector<std::string>{"草稿（无草稿文件）"}) << c.what;
    EXPECT_EQ(seen.status, kWelcome) << c.what;
    removeEditorsPlaces();
  }
}

TEST_F(FirstStartDraftFolderTest, NoFolderFoundSaysWhatToDo) {
  setRegistryLocation("D:\\不存在的草稿");
  const FirstStart seen = start();
  EXPECT_EQ(seen.box, editorDefault("\\JianyingPro"));
  EXPECT_EQ(seen.status, kNoDraftFolderFoundStatus);
  EXPECT_TRUE(seen.drafts.empty());
}

// A folder that was not found is never stored: each start looks again, and one made meanwhile is
// found.
TEST_F(FirstStartDraftFolderTest, AFolderNotFoundIsNotStoredAndALaterStartLooksAgain) {
  const test::FreshRunDirectory fresh;
  const FirstStart first = startWithSettings();
  EXPECT_EQ(first.status, kNoDraftFolderFoundStatus);
  EXPECT_EQ(first.stored, std::nullopt);
  EXPECT_TRUE(std::filesystem::exists(test::FreshRunDirectory::settingsFile())) << "others stored";
  std::filesystem::create_directories(pathOf(editorDefault("\\CapCut") + "草稿"));
  const FirstStart later = startWithSettings();
  EXPECT_EQ(later.box, editorDefault("\\CapCut"));
  EXPECT_EQ(later.drafts, std::vector<std::string>{"草稿（无草稿文件）"});
  EXPECT_EQ(later.status, kWelcome);
}

TEST_F(FirstStartDraftFolderTest, AStoredFolderIsKeptAndNothingIsSaid) {
  const std::string folder = makeConfiguredFolder("配置的");
  setRegistryLocation(folder);
  const test::FreshRunDirectory fresh;
  test::storeSettings({{kDraftFolderSetting, "D:\\用户选的\\"}});
  gui::initialiseRunTime();
  if (!sharedStateExists()) createSharedState();
  ASSERT_TRUE(loadMainWindow());
  EXPECT_EQ(test::textOf(mainWindow().control(kDraftFolderBox).handle()), "D:\\用户选的\\");
  EXPECT_EQ(mainWindow().statusBar(kStatusBar).partText(0), kWelcome) << "not a first start";
  PostMessageW(mainWindow().handle(), WM_CLOSE, 0, 0);
  EXPECT_EQ(gui::runMessageLoop(), 0);
}

// talvoren-extract.exe --list without a folder, its output written into a file by the shell.
TEST_F(FirstStartDraftFolderTest, TheExtractorsListFindsTheConfiguredLocation) {
  const std::string folder = makeConfiguredFolder("命令行草稿");
  std::filesystem::create_directories(pathOf(editorDefault("\\JianyingPro")));
  writeEditorSettings("\\JianyingPro",
                      "[General]\r\ncurrentCustomDraftPath=" + qtEscaped(folder) + "\r\n");
  const test::TempFolder out;
  const std::wstring listFile = (out.path() / L"list.txt").wstring();
  const std::wstring line = L"cmd.exe /c \"\"" + toUtf16(gui::runDirectory()) +
                            L"\\talvoren-extract.exe\" --list > \"" + listFile + L"\"\"";
  const test::ChildProgram child(line, out.path().wstring());
  ASSERT_TRUE(child.started());
  EXPECT_EQ(child.waitForExit(), 0u);
  EXPECT_EQ(fileBytes(toUtf8(listFile)), "草稿一\t" + folder + "\\草稿一\n");
}

}  // namespace
}  // namespace talvoren::app
