#pragma once

#include <string>

namespace talvoren {

// Whether two paths (UTF-8) name one and the same existing file, past every link: the same device
// and inode, or on Windows the same volume and file id. A hard link, a symbolic link or another
// spelling of a file is the file itself; two files with equal bytes are not.
bool sameFile(const std::string& a, const std::string& b);

// The path with the links it passes through and "." and ".." resolved as far as it exists, the
// rest as written: where a write to `path` lands. The path as it is where the system will not say.
std::string pathPastLinks(const std::string& path);

// How the system that holds files compares their names: the same key for two names that name
// one file. Windows and macOS do not tell letter case apart; Linux does, and gives `path` back.
std::string fileNameKey(const std::string& path);

}  // namespace talvoren
