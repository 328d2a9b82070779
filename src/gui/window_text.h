#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace talvoren::gui {

// Window texts in UTF-8; the conversion to UTF-16 happens here and nowhere else.
std::string windowText(HWND window);
void setWindowText(HWND window, std::string_view text);
// How large `text` is drawn in the window's own font (WM_GETFONT), in pixels.
SIZE textExtentIn(HWND window, std::string_view text);
// How far the ink of `text` reaches in that font: its extent without the blank a last character
// such as a full-width colon leaves to its right.
int textInkWidthIn(HWND window, std::string_view text);

}  // namespace talvoren::gui
