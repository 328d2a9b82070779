#pragma once

#include <windows.h>

#include <filesystem>
#include <string>

#include "gui/run_time.h"
#include "platform/utf16.h"
#include "settings/settings_keys.h"

namespace talvoren::test {

// The program tests run in one process whose run directory is the build's bin folder: every main
// window they load reads and writes config.ini there and creates the default save folder. Each
// test that loads one starts without both and leaves neither behind, so that no test sees the
// settings of the test before it.
class FreshRunDirectory {
 public:
  FreshRunDirectory() { clear(); }
  ~FreshRunDirectory() { clear(); }
  FreshRunDirectory(const FreshRunDirectory&) = delete;
  FreshRunDirectory& operator=(const FreshRunDirectory&) = delete;

  static std::filesystem::path folder() { return toUtf16(gui::runDirectory()); }
  static std::filesystem::path settingsFile() {
    return folder() / toUtf16(std::string(kSettingsFileName));
  }
  static std::filesystem::path saveFolder() {
    return folder() / toUtf16(std::string(kDefaultSaveFolderName));
  }

  // The corrections and the record of written files kept beside config.ini.
  static std::filesystem::path correctionsFolder() { return folder() / L"corrections"; }
  static std::filesystem::path writtenFilesRecord() { return folder() / L"written-files.json"; }

 private:
  static void clear() {
    std::error_code ignored;
    std::filesystem::remove_all(correctionsFolder(), ignored);
    std::filesystem::remove(writtenFilesRecord(), ignored);
    std::filesystem::remove(settingsFile(), ignored);
    std::filesystem::remove_all(saveFolder(), ignored);
  }
};

}  // namespace talvoren::test
