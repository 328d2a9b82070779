#include <windows.h>

#include "platform/file_remove.h"
#include "platform/utf16.h"

namespace talvoren {

bool removeFile(const std::string& path) {
  if (DeleteFileW(toUtf16(path).c_str())) return true;
  const DWORD error = GetLastError();
  return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

// Without MOVEFILE_REPLACE_EXISTING the move fails where a file stands.
bool moveFileAside(const std::string& from, const std::string& to) {
  return MoveFileExW(toUtf16(from).c_str(), toUtf16(to).c_str(), 0) != 0;
}

}  // namespace talvoren
