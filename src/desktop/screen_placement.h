#pragma once

namespace talvoren {

// A rectangle of the screen in pixels, right and bottom edges outside it, as Win32's RECT.
struct ScreenRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  int width() const { return right - left; }
  int height() const { return bottom - top; }
  bool operator==(const ScreenRect&) const = default;
};

struct WindowOrigin {
  int left = 0;
  int top = 0;
  bool operator==(const WindowOrigin&) const = default;
};

// `origin` of a window `width` × `height` moved just enough that the window stands inside the
// work area; a window larger than the work area keeps its left or top edge (its caption) inside.
WindowOrigin originInside(WindowOrigin origin, int width, int height, const ScreenRect& workArea);

// A window `width` × `height` centred in the work area, and inside it.
WindowOrigin centredIn(int width, int height, const ScreenRect& workArea);

}  // namespace talvoren
