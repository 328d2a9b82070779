#include <filesystem>
#include <system_error>

#include "platform/file_identity.h"

namespace talvoren {

std::string pathPastLinks(const std::string& path) {
  namespace fs = std::filesystem;
  // std::filesystem takes and gives UTF-8 only through char8_t, whatever the locale.
  std::error_code error;
  const fs::path real =
      fs::weakly_canonical(fs::path(std::u8string(path.begin(), path.end())), error);
  if (error) return path;
  const std::u8string text = real.u8string();
  return std::string(text.begin(), text.end());
}

}  // namespace talvoren
