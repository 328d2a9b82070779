#include "platform/registry_text.h"

#include <windows.h>

#include "platform/utf16.h"

namespace talvoren {

std::optional<std::string> currentUserRegistryText(std::string_view keyPath,
                                                   std::string_view valueName) {
  const std::wstring key = toUtf16(keyPath);
  const std::wstring value = toUtf16(valueName);
  // REG_EXPAND_SZ values come expanded under this restriction too; asking for that type by name
  // would need them left unexpanded.
  constexpr DWORD kTexts = RRF_RT_REG_SZ;
  // The value may grow between asking its size and reading it: then ask again.
  for (int attempt = 0; attempt < 4; ++attempt) {
    DWORD bytes = 0;
    if (RegGetValueW(HKEY_CURRENT_USER, key.c_str(), value.c_str(), kTexts, nullptr, nullptr,
                     &bytes) != ERROR_SUCCESS) {
      return std::nullopt;
    }
    std::wstring text(bytes / sizeof(wchar_t) + 1, L'\0');
    bytes = static_cast<DWORD>(text.size() * sizeof(wchar_t));
    const LSTATUS status = RegGetValueW(HKEY_CURRENT_USER, key.c_str(), value.c_str(), kTexts,
                                        nullptr, text.data(), &bytes);
    if (status == ERROR_MORE_DATA) continue;
    if (status != ERROR_SUCCESS) return std::nullopt;
    text.resize(wcsnlen(text.c_str(), text.size()));
    return toUtf8(text);
  }
  return std::nullopt;
}

}  // namespace talvoren
