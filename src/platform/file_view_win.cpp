#include "platform/file_view.h"

namespace talvoren {

// Read into memory rather than mapped: a file with a mapped view can be neither truncated nor
// replaced, so the editor could not save its own draft for as long as we held the view.
FileViewResult viewWholeFile(const std::string& path, uint64_t largest) {
  FileContents contents = readWholeFile(path, largest);
  return {contents.status, FileView(std::move(contents.bytes)), std::move(contents.reason),
          contents.size};
}

bool FileView::intact() const {
  return true;
}

void FileView::release() {}

}  // namespace talvoren
