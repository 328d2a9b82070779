#pragma once

#include <string>
#include <string_view>

namespace talvoren {

// The system's own separator, which joins what the program makes; both are read on Windows.
#ifdef _WIN32
inline constexpr char kPathSeparator = '\\';
inline constexpr std::string_view kPathSeparators = "\\/";
#else
inline constexpr char kPathSeparator = '/';
inline constexpr std::string_view kPathSeparators = "/";
#endif

// What follows a path's last separator: a file's or folder's own name.
inline std::string_view lastPathPart(std::string_view path) {
  const std::size_t last = path.find_last_of(kPathSeparators);
  return last == std::string_view::npos ? path : path.substr(last + 1);
}

// What stands before its last separator: the folder it is in ("" where it names none).
inline std::string_view folderOfPath(std::string_view path) {
  const std::size_t last = path.find_last_of(kPathSeparators);
  return last == std::string_view::npos ? std::string_view() : path.substr(0, last);
}

// A name in a folder, with one separator between them.
inline std::string joinPath(std::string_view folder, std::string_view name) {
  std::string path(folder);
  if (!path.empty() && kPathSeparators.find(path.back()) == std::string_view::npos)
    path += kPathSeparator;
  path += name;
  return path;
}

}  // namespace talvoren
