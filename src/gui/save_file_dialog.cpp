#include "gui/save_file_dialog.h"

#include <commdlg.h>

#include <algorithm>

#include "platform/utf16.h"

namespace talvoren::gui {
namespace {

// "description|pattern" as the dialog wants it: pieces ended by NUL, the list by a second NUL.
std::wstring dialogFilter(const std::string& filter) {
  std::wstring pieces = toUtf16(filter);
  for (wchar_t& c : pieces) {
    if (c == L'|') c = L'\0';
  }
  pieces.push_back(L'\0');
  pieces.push_back(L'\0');
  return pieces;
}

}  // namespace

std::string askSaveFileName(HWND owner, const SaveFileRequest& request) {
  const std::wstring filter = dialogFilter(request.filter);
  const std::wstring extension = toUtf16(request.defaultExtension);
  // Room for the longest path the system allows, not just MAX_PATH.
  std::wstring path(32768, L'\0');
  const std::wstring initial = toUtf16(request.initialName);
  const std::wstring folder = toUtf16(request.initialFolder);
  path.replace(0, std::min(initial.size(), path.size() - 1), initial);
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner;
  dialog.lpstrFilter = filter.c_str();
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = path.data();
  dialog.nMaxFile = static_cast<DWORD>(path.size());
  dialog.lpstrDefExt = extension.c_str();
  dialog.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
  // OFN_NOCHANGEDIR: the run directory stays the current directory.
  dialog.Flags =
      OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_OVERWRITEPROMPT | OFN_NOCHANGEDIR | OFN_EXPLORER;
  if (!GetSaveFileNameW(&dialog)) return {};
  path.resize(path.find(L'\0'));
  return toUtf8(path);
}

SaveFileDialog& saveFileDialog() {
  static SaveFileDialog dialog = askSaveFileName;
  return dialog;
}

}  // namespace talvoren::gui
