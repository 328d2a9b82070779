#include "settings/settings.h"

#include <gtest/gtest.h>

#include <string>

#include "desktop/auto_save.h"
#include "platform/file_bytes.h"
#include "temp_folder.h"

namespace talvoren {
namespace {

TEST(Settings, PathsBesideTheExecutable) {
  EXPECT_EQ(settingsFilePath("C:\\Talvoren"), "C:\\Talvoren\\config.ini");
  EXPECT_EQ(defaultSaveFolder("C:\\Talvoren"), "C:\\Talvoren\\字幕保存\\");
}

TEST(Settings, FirstStartStoresTheThreeRestoredKeys) {
  test::TempFolder folder;
  const std::string path = folder.text() + "config.ini";
  // What the start does with no file: read each key with its default, write the three text
  // boxes' values back.
  const std::string drafts = readSetting(path, kDraftFolderSetting, "C:\\Drafts\\");
  writeSetting(path, kDraftFolderSetting, drafts);
  const std::string save = readSetting(path, kSaveFolderSetting, defaultSaveFolder("C:\\T"));
  writeSetting(path, kSaveFolderSetting, save);
  EXPECT_EQ(readSelectionSetting(path, kSaveStyleSetting, kDefaultSaveStyle), 1);
  EXPECT_EQ(readSelectionSetting(path, kAutoSaveModeSetting, kDefaultAutoSaveMode), 0);
  writeSetting(path, kAutoSaveIntervalSetting,
               readSetting(path, kAutoSaveIntervalSetting, kDefaultAutoSaveInterval));
  EXPECT_EQ(fileBytes(path),
            "[\xB6\xC1\xC8\xA1]\r\n\xC2\xB7\xBE\xB6=C:\\Drafts\\\r\n"
            "[\xB1\xA3\xB4\xE6]\r\n\xC2\xB7\xBE\xB6=C:\\T\\\xD7\xD6\xC4\xBB\xB1\xA3\xB4\xE6\\\r\n"
            "\xD7\xD4\xB1\xA3\xCA\xB1\xB8\xF4=10\r\n");
}

TEST(Settings, SelectionsStoredAsDecimal) {
  test::TempFolder folder;
  const std::string path = folder.text() + "config.ini";
  writeSelectionSetting(path, kSaveStyleSetting, 1);
  writeSelectionSetting(path, kAutoSaveModeSetting, 2);
  writeSelectionSetting(path, kAutoSaveModeSetting, -1);
  EXPECT_EQ(readSetting(path, kSaveStyleSetting, ""), "1");
  EXPECT_EQ(readSetting(path, kAutoSaveModeSetting, ""), "-1");
}

// Stored text as a hand-edited file may hold it, read as the number a list selection is restored
// from and as the timer's period. Which item each number selects in the program's lists is
// StartSequenceTest's, through the real lists.
TEST(Settings, StoredTextReadsAsNumbersAndPeriods) {
  const struct {
    const char* stored;
    int number;
    int32_t periodMs;
  } cases[] = {
      {"7", 7, 7000},
      {"-3", -3, 0},
      {"abc", 0, 0},
      {"0.5", 0, 500},
      {"1e9", 1, kLongestTimerPeriodMs},
      {"１０", 10, 10000},
      {" 2", 2, 2000},
  };
  test::TempFolder folder;
  const std::string path = folder.text() + "config.ini";
  for (const auto& c : cases) {
    writeSetting(path, kSaveStyleSetting, c.stored);
    writeSetting(path, kAutoSaveIntervalSetting, c.stored);
    EXPECT_EQ(readSelectionSetting(path, kSaveStyleSetting, kDefaultSaveStyle), c.number)
        << c.stored;
    const std::string interval = readSetting(path, kAutoSaveIntervalSetting, "");
    EXPECT_EQ(autoSavePeriodMs(interval), c.periodMs) << c.stored;
  }
}

}  // namespace
}  // namespace talvoren
