#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace talvoren {

// When a file or folder (path in UTF-8) was last written, in whole seconds since 1970-01-01 UTC;
// nullopt when it does not exist or the system will not say.
std::optional<int64_t> lastWriteSeconds(const std::string& path);

}  // namespace talvoren
