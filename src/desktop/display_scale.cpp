/*
 * Rescales pixel counts between DPIs, rounding the way MulDiv does.
 */
#include "desktop/display_scale.h"

#include <cstdlib>

namespace talvoren {

int rescaled(int value, int fromDpi, int toDpi) {
  if (fromDpi <= 0) return value;
  const long long product = static_cast<long long>(value) * toDpi;
  // 7 px from 96 to 144: (1008 + 48) / 96 = 11; rounding the magnitude gives -7 → -11.
  const long long magnitude = (std::llabs(product) + fromDpi / 2) / fromDpi;
  return static_cast<int>(product < 0 ? -magnitude : magnitude);
}

}  // namespace talvoren
