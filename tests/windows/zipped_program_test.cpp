// Talvoren.exe as a user has it: taken out of the release zip into a folder of its own with
// nothing beside it (scripts/program-from-zip.sh puts it there before this test runs), started
// as a program of its own and driven from outside with the messages the mouse sends.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "child_program.h"
#include "draft_with_subtitles.h"
#include "platform/utf16.h"
#include "posted_mouse.h"
#include "settings/settings_keys.h"
#include "support/temp_folder.h"

namespace talvoren::test {
namespace {

namespace fs = std::filesystem;

const fs::path kProgramFolder = toUtf16(TALVOREN_ZIPPED_PROGRAM_DIR);
constexpr wchar_t kMainWindowClass[] = L"TalvorenMainWindow";
constexpr wchar_t kDraftListWindowClass[] = L"TalvorenDraftListWindow";
constexpr wchar_t kSaveButtonCaption[] = L"保存(&S)";

const std::string kDraftName = "开箱即用";
const std::vector<std::string> kSubtitles = {"解压就能用", "不用安装😀"};
// The draft's SubRip file, written out by hand: the mark, CR LF between lines, no final break.
const std::string kSavedBytes =
    "\xEF\xBB\xBF"
    "1\r\n00:00:00,000 --> 00:00:01,500\r\n解压就能用\r\n\r\n"
    "2\r\n00:00:01,500 --> 00:00:03,000\r\n不用安装\xF0\x9F\x98\x80";

fs::path inProgramFolder(std::string_view utf8Name) {
  return kProgramFolder / toUtf16(utf8Name);
}

std::string readFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

int itemCount(HWND list) {
  return static_cast<int>(sendWithin(list, LVM_GETITEMCOUNT, 0, 0).value_or(-1));
}

POINT centre(const RECT& rect) {
  return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

std::wstring programCommandLine() {
  return L"\"" + (kProgramFolder / L"Talvoren.exe").wstring() + L"\"";
}

// Waits for the main window of `program`; null when it did not appear.
HWND mainWindowOf(const ChildProgram& program) {
  HWND main = nullptr;
  program.waitUntil(
      [&] { return (main = program.window(kMainWindowClass)) && IsWindowVisible(main); });
  return main;
}

// The first start in an empty folder: the program makes its settings file and its save folder
// beside itself, and nothing else.
void startInEmptyFolderAndClose() {
  const ChildProgram program(programCommandLine(), kProgramFolder.wstring());
  ASSERT_TRUE(program.started());
  const HWND main = mainWindowOf(program);
  ASSERT_NE(main, nullptr) << "the main window appeared";
  EXPECT_TRUE(program.waitUntil([] {
    return fs::is_regular_file(inProgramFolder(kSettingsFileName)) &&
           fs::is_directory(inProgramFolder(kDefaultSaveFolderName));
  }));
  PostMessageW(main, WM_CLOSE, 0, 0);
  EXPECT_EQ(program.waitForExit(), 0u);
  EXPECT_EQ(TempFolder::namesIn(kProgramFolder),
            (std::vector<std::string>{"Talvoren.exe", std::string(kSettingsFileName),
                                      std::string(kDefaultSaveFolderName)}));
}

// The second start, on a draft folder stored as another tool would store it: the user
// double-clicks the one draft listed, then clicks Save.
void importTheDraftSaveItAndClose(const fs::path& saved) {
  const ChildProgram program(programCommandLine(), kProgramFolder.wstring());
  ASSERT_TRUE(program.started());
  const HWND main = mainWindowOf(program);
  ASSERT_NE(main, nullptr) << "the main window appeared";
  HWND draftList = nullptr;
  ASSERT_TRUE(program.waitUntil([&] {
    const HWND window = program.window(kDraftListWindowClass);
    draftList = window ? childWindow(window, WC_LISTVIEWW) : nullptr;
    return draftList && itemCount(draftList) == 1;
  })) << "the draft folder's one draft is listed";
  const std::optional<RECT> row = program.listItemRect(draftList, 0, LVIR_LABEL);
  ASSERT_TRUE(row.has_value());
  postDoubleClick(draftList, centre(*row));

  const HWND table = childWindow(main, WC_LISTVIEWW);
  ASSERT_TRUE(program.waitUntil([&] { return itemCount(table) == 2; }))
      << "the draft's two subtitles reach the table";
  EXPECT_FALSE(fs::exists(saved)) << "nothing is saved before Save is clicked";
  const HWND save = childWindow(main, WC_BUTTONW, kSaveButtonCaption);
  ASSERT_NE(save, nullptr);
  RECT button{};
  GetClientRect(save, &button);
  postClick(save, centre(button));
  EXPECT_TRUE(program.waitUntil([&] { return readFile(saved) == kSavedBytes; })) << readFile(saved);
  EXPECT_EQ(TempFolder::namesIn(saved.parent_path()), std::vector<std::string>{kDraftName + ".srt"})
      << "nothing else is left in the save folder";

  PostMessageW(main, WM_CLOSE, 0, 0);
  EXPECT_EQ(program.waitForExit(), 0u);
}

TEST(ZippedProgram, RunsAloneInItsFolderImportsADraftSavesItAndEndsWithCodeZero) {
  ASSERT_EQ(TempFolder::namesIn(kProgramFolder), std::vector<std::string>{"Talvoren.exe"})
      << "scripts/program-from-zip.sh unpacks it when CTest runs this test";
  startInEmptyFolderAndClose();
  if (HasFatalFailure()) return;

  const TempFolder drafts;
  drafts.writeFile(kDraftName + "/draft_content.json", draftWithSubtitles(kSubtitles));
  ASSERT_TRUE(WritePrivateProfileStringW(
      toUtf16(kDraftFolderSetting.section).c_str(), toUtf16(kDraftFolderSetting.key).c_str(),
      toUtf16(drafts.text()).c_str(), inProgramFolder(kSettingsFileName).c_str()));
  importTheDraftSaveItAndClose(inProgramFolder(kDefaultSaveFolderName) /
                               toUtf16(kDraftName + ".srt"));
}

}  // namespace
}  // namespace talvoren::test
