/*
 * Checks the functions that pick the editors' draft folder. configuredDraftFolder turns one
 * configured path value into a folder that ends in exactly one backslash, or nothing.
 * draftFolderCandidates reads each editor's settings file under a local application data folder,
 * takes an optional registry value, and lists the candidate folders in order.
 * firstExistingDraftFolder walks that list through an injected existence check and falls back to
 * JianyingPro's default.
 */
#include "drafts/default_draft_folder.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "temp_folder.h"

namespace talvoren {
namespace {

// Each editor's default folder is appended straight to the app data path, which has no trailing
// backslash, so these begin with one.
constexpr char kJianyingDefault[] = "\\JianyingPro\\User Data\\Projects\\com.lveditor.draft\\";
constexpr char kCapCutDefault[] = "\\CapCut\\User Data\\Projects\\com.lveditor.draft\\";
// Paths relative to the test's temporary folder, where writeFile puts each editor's settings file.
constexpr char kJianyingSettings[] = "AppData\\JianyingPro\\User Data\\Config\\globalSetting";
constexpr char kCapCutSettings[] = "AppData\\CapCut\\User Data\\Config\\globalSetting";

// Qt-style INI text with CRLF line ends and another key first, so the reader must find the key
// among others.
std::string qtSettings(const std::string& value) {
  return "[General]\r\nother=1\r\ncurrentCustomDraftPath=" + value + "\r\n";
}

// Accepted values are absolute: a drive letter with a separator, or a double-backslash share.
// Forward slashes become backslashes, and trailing separators collapse to one. Empty, relative,
// drive-relative, root-relative, bare double-backslash and POSIX paths are refused, as are values
// holding a newline or tab.
TEST(ConfiguredDraftFolder, AnAbsolutePathWithOneBackslashAtTheEnd) {
  const struct {
    std::string value;
    std::optional<std::string> folder;
  } cases[] = {
      {"D:\\JianyingPro Drafts", "D:\\JianyingPro Drafts\\"},
      {"D:/剪映/草稿/", "D:\\剪映\\草稿\\"},
      {"E:\\Drafts\\\\", "E:\\Drafts\\"},
      {"D:\\", "D:\\"},
      {"\\\\nas\\drafts", "\\\\nas\\drafts\\"},
      {"", std::nullopt},
      {"Drafts", std::nullopt},
      {"D:", std::nullopt},
      {"D:Drafts", std::nullopt},
      {"\\Drafts", std::nullopt},
      {"\\\\", std::nullopt},
      {"/home/user/Drafts", std::nullopt},
      {"D:\\a\nb", std::nullopt},
      {"D:\\a\tb", std::nullopt},
  };
  for (const auto& c : cases) {
    // Streaming the value names the failing case in gtest's message.
    EXPECT_EQ(configuredDraftFolder(c.value), c.folder) << c.value;
  }
}

// The editors' settings files are made under a local application data folder of the test's own.
TEST(DraftFolderCandidates, ConfiguredLocationsBeforeEachEditorsDefault) {
  // The markers "+J" and "+C" stand for JianyingPro's and CapCut's default folders. The loop
  // resolves them against each case's own app data path. The expected order is JianyingPro's file,
  // the registry, JianyingPro's default, CapCut's file, then CapCut's default.
  const struct {
    const char* what;
    std::string jianyingFile, capCutFile;  // "" for no file
    std::optional<std::string> registry;
    std::vector<std::string> candidates;  // "+..." is under the app data folder
  } cases[] = {
      {"nothing configured", "", "", std::nullopt, {"+J", "+C"}},
      {"JianyingPro's file",
       qtSettings("D:\\\\\\x526a\\x6620"),
       "",
       std::nullopt,
       {"D:\\剪映\\", "+J", "+C"}},
      {"the file, then the registry",
       qtSettings("D:\\\\a"),
       "",
       "E:\\b",
       {"D:\\a\\", "E:\\b\\", "+J", "+C"}},
      {"the registry alone", "", "", "E:\\剪映草稿", {"E:\\剪映草稿\\", "+J", "+C"}},
      {"CapCut's file",
       "",
       qtSettings("\"F:\\\\Cap Cut\""),
       std::nullopt,
       {"+J", "F:\\Cap Cut\\", "+C"}},
      {"both files",
       qtSettings("D:/j"),
       qtSettings("D:/c"),
       std::nullopt,
       {"D:\\j\\", "+J", "D:\\c\\", "+C"}},
      {"nonsense skipped", qtSettings("Drafts"), qtSettings("D:\\\\a, D:\\\\b"), "", {"+J", "+C"}},
      {"a file without the key",
       "[General]\r\nx=D:\\\\a\r\n",
       "\x01\xFF",
       "relative",
       {"+J", "+C"}},
  };
  for (const auto& c : cases) {
    // A fresh temporary folder per case, so one case's settings files never reach another.
    test::TempFolder folder;
    if (!c.jianyingFile.empty()) folder.writeFile(kJianyingSettings, c.jianyingFile);
    if (!c.capCutFile.empty()) folder.writeFile(kCapCutSettings, c.capCutFile);
    const std::string appData = folder.text() + "AppData";
    std::vector<std::string> expected;
    for (const std::string& candidate : c.candidates) {
      if (candidate == "+J") {
        expected.push_back(appData + kJianyingDefault);
      } else if (candidate == "+C") {
        expected.push_back(appData + kCapCutDefault);
      } else {
        expected.push_back(candidate);
      }
    }
    // The registry values "" and "relative" expect the same list as no registry value, so they are
    // skipped, not kept.
    EXPECT_EQ(draftFolderCandidates(appData, c.registry), expected) << c.what;
  }
}

// With an empty app data path no default folders are listed. Only the registry's value stays,
// gaining its trailing backslash.
TEST(DraftFolderCandidates, UnknownAppDataLeavesTheRegistrysLocation) {
  EXPECT_EQ(draftFolderCandidates("", "D:\\a"), std::vector<std::string>{"D:\\a\\"});
  EXPECT_TRUE(draftFolderCandidates("", std::nullopt).empty());
}

// Candidates are tried in list order. When none exists, JianyingPro's default is returned with
// found false.
TEST(FirstExistingDraftFolder, TheFirstThatExistsElseJianyingProsDefault) {
  const std::string appData = "C:\\Users\\u\\AppData\\Local";
  const std::vector<std::string> candidates = {"D:\\a\\", "E:\\b\\", appData + kJianyingDefault,
                                               appData + kCapCutDefault};
  const struct {
    const char* what;
    std::set<std::string> existing;
    std::string folder;
    bool found;
  } cases[] = {
      {"the first", {"D:\\a", "E:\\b"}, "D:\\a\\", true},
      {"a configured one missing", {"E:\\b"}, "E:\\b\\", true},
      {"CapCut's default",
       {appData + "\\CapCut\\User Data\\Projects\\com.lveditor.draft"},
       appData + kCapCutDefault,
       true},
      {"none", {}, appData + kJianyingDefault, false},
  };
  for (const auto& c : cases) {
    // The existing sets hold folders without the trailing backslash, and the lambda flags any
    // query that keeps one. The returned folder still has it, as in the candidate list.
    const auto exists = [&](const std::string& folder) {
      EXPECT_NE(folder.back(), '\\') << c.what << ": asked without the backslash";
      return c.existing.count(folder) > 0;
    };
    const StartDraftFolder start = firstExistingDraftFolder(candidates, appData, exists);
    EXPECT_EQ(start.folder, c.folder) << c.what;
    EXPECT_EQ(start.found, c.found) << c.what;
  }
}

}  // namespace
}  // namespace talvoren
