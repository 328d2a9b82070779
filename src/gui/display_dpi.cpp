/*
 * Finds the scale a window is shown at and converts sizes between the 96-DPI form tables and a
 * given DPI. Newer user32 functions are looked up by name, and each caller falls back to the
 * system DPI when they are missing. Frames come from AdjustWindowRectExForDpi or, without it, from
 * AdjustWindowRectEx rescaled from the system DPI.
 */
#include "gui/display_dpi.h"

namespace talvoren::gui {
namespace {

using GetDpiForWindowCall = UINT(WINAPI*)(HWND);
using AdjustForDpiCall = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);

// A user32 function the running system may lack; nullptr then.
template <typename Call>
Call user32Function(const char* name) {
  const HMODULE user32 = GetModuleHandleW(L"user32.dll");
  return user32 ? reinterpret_cast<Call>(reinterpret_cast<void*>(GetProcAddress(user32, name)))
                : nullptr;
}

// The frame around an empty client area, framed as at `dpi`.
RECT frameAt(DWORD style, DWORD exStyle, int dpi) {
  // Looked up on the first call only; the static keeps the result, nullptr included.
  static const auto adjustForDpi = user32Function<AdjustForDpiCall>("AdjustWindowRectExForDpi");
  RECT frame{0, 0, 0, 0};
  if (adjustForDpi) {
    adjustForDpi(&frame, style, FALSE, exStyle, static_cast<UINT>(dpi));
    return frame;
  }
  // Without it the frame comes at the system's scale, the only one such a system knows.
  AdjustWindowRectEx(&frame, style, FALSE, exStyle);
  const int system = systemDpi();
  return {rescaled(frame.left, system, dpi), rescaled(frame.top, system, dpi),
          rescaled(frame.right, system, dpi), rescaled(frame.bottom, system, dpi)};
}

}  // namespace

int systemDpi() {
  const HDC screen = GetDC(nullptr);
  // A screen DC that fails, or a DPI of 0, falls back to kTableDpi.
  const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : kTableDpi;
  if (screen) ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi : kTableDpi;
}

int windowDpi(HWND window) {
  static const auto getDpiForWindow = user32Function<GetDpiForWindowCall>("GetDpiForWindow");
  const UINT dpi = getDpiForWindow && window ? getDpiForWindow(window) : 0;
  return dpi > 0 ? static_cast<int>(dpi) : systemDpi();
}

Place scaledPlace(const Place& place, int dpi) {
  return {scaled(place.left, dpi), scaled(place.top, dpi), scaled(place.width, dpi),
          scaled(place.height, dpi)};
}

SIZE outerSizeFor(SIZE client, DWORD style, DWORD exStyle, int dpi) {
  const RECT frame = frameAt(style, exStyle, dpi);
  // The frame's left and top are negative, so right minus left is its whole width: a frame from -8
  // to 8 adds 16.
  return {client.cx + frame.right - frame.left, client.cy + frame.bottom - frame.top};
}

SIZE tableClientSize(SIZE outer, DWORD style, DWORD exStyle) {
  const RECT frame = frameAt(style, exStyle, kTableDpi);
  return {outer.cx - (frame.right - frame.left), outer.cy - (frame.bottom - frame.top)};
}

}  // namespace talvoren::gui
