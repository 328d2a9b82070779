#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "fresh_run_directory.h"
#include "platform/utf16.h"
#include "settings/settings_keys.h"

namespace talvoren::test {

// config.ini read and written through the Windows profile functions, as the program's earlier
// versions and its users' own tools do: what the program stores must read back through them.

inline std::optional<std::string> storedSetting(SettingKey setting) {
  // A default no stored value can hold tells a missing key from an empty value.
  const std::wstring missing = L"\x01missing";
  std::wstring value(10240, L'\0');
  const DWORD length = GetPrivateProfileStringW(
      toUtf16(setting.section).c_str(), toUtf16(setting.key).c_str(), missing.c_str(), value.data(),
      static_cast<DWORD>(value.size()), FreshRunDirectory::settingsFile().c_str());
  value.resize(length);
  if (value == missing) return std::nullopt;
  return toUtf8(value);
}

struct StoredSetting {
  SettingKey setting;
  std::string value;
};

inline void storeSettings(const std::vector<StoredSetting>& settings) {
  for (const StoredSetting& stored : settings) {
    WritePrivateProfileStringW(toUtf16(stored.setting.section).c_str(),
                               toUtf16(stored.setting.key).c_str(), toUtf16(stored.value).c_str(),
                               FreshRunDirectory::settingsFile().c_str());
  }
}

}  // namespace talvoren::test
