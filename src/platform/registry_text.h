#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace talvoren {

// A text value (REG_SZ, or REG_EXPAND_SZ with its variables expanded) of the current user's key
// `keyPath` (under HKEY_CURRENT_USER, backslashes between the names), as UTF-8. Only read: nothing
// when the key or value is missing, holds no text, or cannot be read, and on systems without a
// registry.
std::optional<std::string> currentUserRegistryText(std::string_view keyPath,
                                                   std::string_view valueName);

}  // namespace talvoren
