#include "drafts/editor_files.h"

#include <algorithm>

#include "drafts/draft_reading.h"

namespace talvoren {
namespace {

bool sameAsciiName(std::string_view a, std::string_view b) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
  return std::ranges::equal(a, b, [&](char x, char y) { return lower(x) == lower(y); });
}

}  // namespace

bool isEditorsOwnFile(std::string_view path) {
  const std::size_t last = path.find_last_of("/\\");
  const std::string_view name = last == std::string_view::npos ? path : path.substr(last + 1);
  for (const std::string_view draftFile :
       {kDraftFileName, kDraftInfoFileName, kDraftMetaInfoFileName}) {
    if (sameAsciiName(name, draftFile)) return true;
  }
  if (last == std::string_view::npos) return false;
  std::string_view folders = path.substr(0, last);
  while (!folders.empty()) {
    const std::size_t separator = folders.find_first_of("/\\");
    if (sameAsciiName(folders.substr(0, separator), kTimelinesFolderName)) return true;
    if (separator == std::string_view::npos) break;
    folders.remove_prefix(separator + 1);
  }
  return false;
}

}  // namespace talvoren
