#include "export/edited_files.h"

#include <functional>

#include "platform/file_bytes.h"
#include "platform/file_times.h"

namespace talvoren {

TableWrites::Digest TableWrites::digestOf(std::string_view bytes) {
  return {bytes.size(), std::hash<std::string_view>{}(bytes)};
}

void TableWrites::noteWritten(const std::string& path, std::string_view bytes) {
  digests_[path] = digestOf(bytes);
}

bool TableWrites::lastWrote(const std::string& path, std::string_view bytes) const {
  const auto found = digests_.find(path);
  return found != digests_.end() && found->second == digestOf(bytes);
}

// The file's time is asked first: most files are either missing or older than a draft the editor
// saved since, and those need no reading.
bool saveMayReplace(const std::string& path, std::string_view bytes, const SaveOrigin& origin) {
  if (!origin.unasked) return true;
  const std::optional<int64_t> fileTime = lastWriteSeconds(path);
  if (!fileTime) return true;
  const std::optional<int64_t> draftTime = lastWriteSeconds(origin.draftFile);
  if (draftTime && *fileTime < *draftTime) return true;
  // What cannot be read is left to the write, which then says why it failed.
  const FileContents existing = readWholeFile(path);
  if (existing.status != FileReadStatus::read) return true;
  return existing.bytes == bytes ||
         (origin.tableWrites && origin.tableWrites->lastWrote(path, existing.bytes));
}

}  // namespace talvoren
