#include <windows.h>

#include "platform/file_remove.h"
#include "platform/utf16.h"

namespace talvoren {

bool removeFile(const std::string& path) {
  if (DeleteFileW(toUtf16(path).c_str())) return true;
  const DWORD error = GetLastError();
  return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

}  // namespace talvoren
