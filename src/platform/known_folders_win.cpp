/*
 * Both folder lookups go through one helper that asks the shell for a known folder's path and
 * converts it from UTF-16 to UTF-8.
 */
#include "platform/known_folders.h"

#include <windows.h>

#include <knownfolders.h>
#include <shlobj.h>

#include "platform/utf16.h"

namespace talvoren {
namespace {

std::string knownFolder(REFKNOWNFOLDERID id) {
  PWSTR path = nullptr;
  const HRESULT result = SHGetKnownFolderPath(id, KF_FLAG_DONT_VERIFY, nullptr, &path);
  std::string folder = SUCCEEDED(result) && path ? toUtf8(path) : std::string();
  // This runs whether or not the call succeeded, and CoTaskMemFree accepts a null pointer.
  CoTaskMemFree(path);
  return folder;
}

}  // namespace

std::string localAppDataFolder() {
  return knownFolder(FOLDERID_LocalAppData);
}

std::string homeFolder() {
  return knownFolder(FOLDERID_Profile);
}

}  // namespace talvoren
