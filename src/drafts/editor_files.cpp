#include "drafts/editor_files.h"

#include "drafts/draft_reading.h"
#include "platform/utf8.h"

namespace talvoren {

bool isEditorsOwnFile(std::string_view path) {
  const std::size_t last = path.find_last_of("/\\");
  const std::string_view name = last == std::string_view::npos ? path : path.substr(last + 1);
  for (const std::string_view draftFile :
       {kDraftFileName, kDraftInfoFileName, kDraftMetaInfoFileName}) {
    if (equalIgnoringAsciiCase(name, draftFile)) return true;
  }
  if (last == std::string_view::npos) return false;
  std::string_view folders = path.substr(0, last);
  while (!folders.empty()) {
    const std::size_t separator = folders.find_first_of("/\\");
    if (equalIgnoringAsciiCase(folders.substr(0, separator), kTimelinesFolderName)) return true;
    if (separator == std::string_view::npos) break;
    folders.remove_prefix(separator + 1);
  }
  return false;
}

}  // namespace talvoren
