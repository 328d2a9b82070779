/*
 * Compares files by device and inode, and gives the name key: a lowercase form through a UTF-8
 * locale on macOS, the path itself elsewhere.
 */
#include <sys/stat.h>

#ifdef __APPLE__
#include <xlocale.h>

#include <cwctype>
#endif

#include "platform/file_identity.h"
#ifdef __APPLE__
#include "platform/utf16.h"
#endif

namespace talvoren {

bool sameFile(const std::string& a, const std::string& b) {
  struct stat first {
  }, second{};
  // stat follows symbolic links, so a link and its target compare equal; a path that cannot be
  // stat-ed makes the answer false.
  return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 &&
         first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

#ifdef __APPLE__
// APFS and HFS+ as macOS formats them fold letter case as Unicode does.
std::string fileNameKey(const std::string& path) {
  static const locale_t utf8 = newlocale(LC_CTYPE_MASK, "en_US.UTF-8", nullptr);
  std::wstring units = toUtf16(path);
  // The locale is made once; when it cannot be made, the key is the path converted to UTF-16 and
  // back without lowering.
  if (utf8) {
    for (wchar_t& unit : units) unit = static_cast<wchar_t>(towlower_l(unit, utf8));
  }
  return toUtf8(units);
}
#else
std::string fileNameKey(const std::string& path) {
  return path;
}
#endif

}  // namespace talvoren
