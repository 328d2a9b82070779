/*
 * Hands a path to the shell's open verb with no owner window, and holds the replaceable opener the
 * program calls.
 */
#include "gui/shell_open.h"

#include <windows.h>

#include <shellapi.h>

#include "platform/utf16.h"

namespace talvoren::gui {

void openInShell(std::string_view path) {
  ShellExecuteW(nullptr, L"open", toUtf16(path).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

ShellOpener& shellOpener() {
  static ShellOpener opener = openInShell;
  return opener;
}

}  // namespace talvoren::gui
