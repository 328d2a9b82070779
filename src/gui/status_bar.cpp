/*
 * Wraps a status bar's messages in UTF-8. Parts are set from widths, and each part's text and
 * tooltip are written together and read back. Each method does nothing, or answers empty or 0,
 * while the control has no handle.
 */
#include <windows.h>

#include <commctrl.h>

#include <cwchar>

#include "gui/controls.h"
#include "gui/window_text.h"
#include "platform/utf16.h"

namespace talvoren::gui {

void StatusBar::setParts(const std::vector<int>& widths) {
  if (!handle()) return;
  // The status bar wants each part's right edge, not its width.
  std::vector<int> rightEdges;
  int edge = 0;
  // A running sum turns widths {100, 50, 80} into right edges {100, 150, 230}.
  for (const int width : widths) rightEdges.push_back(edge += width);
  SendMessageW(handle(), SB_SETPARTS, rightEdges.size(),
               reinterpret_cast<LPARAM>(rightEdges.data()));
}

int StatusBar::textWidth(std::string_view text) const {
  return handle() ? textExtentIn(handle(), text).cx : 0;
}

std::string StatusBar::partText(int part) const {
  if (!handle()) return {};
  // SB_GETTEXTLENGTHW answers the length in its low word; the high word carries other information.
  const auto length =
      LOWORD(SendMessageW(handle(), SB_GETTEXTLENGTHW, static_cast<WPARAM>(part), 0));
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  const auto copied = LOWORD(SendMessageW(handle(), SB_GETTEXTW, static_cast<WPARAM>(part),
                                          reinterpret_cast<LPARAM>(text.data())));
  text.resize(copied);
  return toUtf8(text);
}

void StatusBar::setPartText(int part, std::string_view text) {
  if (!handle()) return;
  const std::wstring wide = toUtf16(text);
  SendMessageW(handle(), SB_SETTEXTW, static_cast<WPARAM>(part),
               reinterpret_cast<LPARAM>(wide.c_str()));
  // Shown when the part is too narrow for the text, so that none is cut without a way to read it.
  SendMessageW(handle(), SB_SETTIPTEXTW, static_cast<WPARAM>(part),
               reinterpret_cast<LPARAM>(wide.c_str()));
}

std::string StatusBar::partTip(int part) const {
  if (!handle()) return {};
  std::wstring text(4096, L'\0');
  // The buffer size rides in the high word of wParam beside the part index, and the text is cut at
  // its first NUL.
  SendMessageW(handle(), SB_GETTIPTEXTW, MAKEWPARAM(part, text.size()),
               reinterpret_cast<LPARAM>(text.data()));
  text.resize(wcslen(text.c_str()));
  return toUtf8(text);
}

}  // namespace talvoren::gui
