#pragma once

namespace talvoren {

// The form tables are written in pixels at 96 DPI, the display scale of 100%.
inline constexpr int kTableDpi = 96;

// `value` pixels at `fromDpi` as pixels at `toDpi`, rounded half away from zero as Win32's MulDiv
// rounds, so that the program and its tests agree to the pixel.
int rescaled(int value, int fromDpi, int toDpi);

// A form table's 96-DPI pixels at `dpi`: the one scaling of every place, size, font height, column
// width, status part and offset.
inline int scaled(int value, int dpi) {
  return rescaled(value, kTableDpi, dpi);
}

}  // namespace talvoren
