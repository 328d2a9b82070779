/*
 * Converts window texts between UTF-8 and UTF-16. Texts are measured through a device context that
 * selects the window's font for the measuring and restores the previous font afterwards.
 */
#include "gui/window_text.h"

#include <algorithm>

#include "platform/utf16.h"

namespace talvoren::gui {

std::string windowText(HWND window) {
  const int length = GetWindowTextLengthW(window);
  if (length <= 0) return {};
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  // A text shorter than the reported length, or a failed copy that answers 0, shrinks the result
  // to what was copied.
  const int copied = GetWindowTextW(window, text.data(), length + 1);
  text.resize(copied > 0 ? static_cast<size_t>(copied) : 0);
  return toUtf8(text);
}

void setWindowText(HWND window, std::string_view text) {
  SetWindowTextW(window, toUtf16(text).c_str());
}

namespace {

// A device context of the window with the window's own font selected, for measuring texts.
class FontDc {
 public:
  explicit FontDc(HWND window) : window_(window), dc_(GetDC(window)) {
    const auto font = reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0));
    // With no font set the context keeps its default font, and before_ stays null so the
    // destructor selects nothing back.
    if (dc_ && font) before_ = SelectObject(dc_, font);
  }
  ~FontDc() {
    if (before_) SelectObject(dc_, before_);
    if (dc_) ReleaseDC(window_, dc_);
  }
  FontDc(const FontDc&) = delete;
  FontDc& operator=(const FontDc&) = delete;
  HDC get() const { return dc_; }

 private:
  HWND window_;
  HDC dc_;
  HGDIOBJ before_ = nullptr;
};

}  // namespace

SIZE textExtentIn(HWND window, std::string_view text) {
  SIZE size{};
  const FontDc dc(window);
  if (!dc.get()) return size;
  const std::wstring wide = toUtf16(text);
  GetTextExtentPoint32W(dc.get(), wide.c_str(), static_cast<int>(wide.size()), &size);
  return size;
}

int textInkWidthIn(HWND window, std::string_view text) {
  const std::wstring wide = toUtf16(text);
  const int extent = textExtentIn(window, text).cx;
  const FontDc dc(window);
  ABC last{};
  if (wide.empty() || !dc.get() || !GetCharABCWidthsW(dc.get(), wide.back(), wide.back(), &last))
    return extent;
  // A positive C width is blank space to the right of the last glyph: an extent of 120 with a C
  // width of 6 gives 114. A negative C width is an overhang and is not added.
  return extent - std::max(0, last.abcC);
}

}  // namespace talvoren::gui
