#include "gui/folder_browser.h"

#include <shlobj.h>

#include <memory>

#include "platform/utf16.h"

namespace talvoren::gui {
namespace {

struct ItemListFree {
  void operator()(ITEMIDLIST* list) const { CoTaskMemFree(list); }
};

std::string pathOf(const ITEMIDLIST* list) {
  // Room for the longest path the system allows, not just MAX_PATH.
  std::wstring path(32768, L'\0');
  if (!SHGetPathFromIDListEx(list, path.data(), static_cast<DWORD>(path.size()), GPFIDL_DEFAULT)) {
    return {};
  }
  path.resize(path.find(L'\0'));
  return toUtf8(path);
}

// The folder itself where it exists, else the nearest one above it that does; "" for none.
std::wstring existingFolderAtOrAbove(std::wstring folder) {
  for (;;) {
    while (folder.size() > 3 && (folder.back() == L'\\' || folder.back() == L'/'))
      folder.pop_back();
    const DWORD attributes = GetFileAttributesW(folder.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
      return folder;
    }
    const size_t slash = folder.find_last_of(L"\\/");
    if (slash == std::wstring::npos || slash + 1 >= folder.size()) return {};
    folder.resize(slash + 1);
  }
}

// Once the dialog is up it is moved to the folder handed over in `data`, and once more when its
// loop runs: the first move can stop short while the tree is still being filled (seen under Wine,
// and said of Windows' newer dialog).
int CALLBACK selectStartFolder(HWND dialog, UINT message, LPARAM, LPARAM data) {
  if (message != BFFM_INITIALIZED || !data) return 0;
  SendMessageW(dialog, BFFM_SETSELECTIONW, TRUE, data);
  PostMessageW(dialog, BFFM_SETSELECTIONW, TRUE, data);
  return 0;
}

}  // namespace

std::string browseForFolder(HWND owner, std::string_view prompt, std::string_view startFolder) {
  const std::wstring title = toUtf16(prompt);
  const std::wstring start = existingFolderAtOrAbove(toUtf16(startFolder));
  BROWSEINFOW info{};
  info.hwndOwner = owner;
  info.lpszTitle = title.c_str();
  info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_EDITBOX | BIF_NEWDIALOGSTYLE;
  info.lpfn = selectStartFolder;
  info.lParam = start.empty() ? 0 : reinterpret_cast<LPARAM>(start.c_str());
  const std::unique_ptr<ITEMIDLIST, ItemListFree> chosen(SHBrowseForFolderW(&info));
  return chosen ? pathOf(chosen.get()) : std::string();
}

FolderBrowser& folderBrowser() {
  static FolderBrowser browser = browseForFolder;
  return browser;
}

}  // namespace talvoren::gui
