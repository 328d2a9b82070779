#pragma once

#include <windows.h>

namespace talvoren::test {

// Mouse input as the window receives it from the mouse, posted to its queue: the window's own
// thread handles it, also when that thread belongs to another process.

inline LPARAM pointParam(POINT point) {
  return MAKELPARAM(point.x, point.y);
}

// A left click: press and release at a client point of `window`.
inline void postClick(HWND window, POINT point) {
  PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, pointParam(point));
  PostMessageW(window, WM_LBUTTONUP, 0, pointParam(point));
}

// The system turns the second press of a double-click into WM_LBUTTONDBLCLK.
inline void postDoubleClick(HWND window, POINT point) {
  postClick(window, point);
  PostMessageW(window, WM_LBUTTONDBLCLK, MK_LBUTTON, pointParam(point));
  PostMessageW(window, WM_LBUTTONUP, 0, pointParam(point));
}

}  // namespace talvoren::test
