#pragma once

#include <windows.h>

namespace talvoren::bench {

// The performance counter now, and the milliseconds since a reading of it.
inline LARGE_INTEGER now() {
  LARGE_INTEGER at;
  QueryPerformanceCounter(&at);
  return at;
}

inline double millisecondsSince(const LARGE_INTEGER& start) {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  return 1000.0 * static_cast<double>(now().QuadPart - start.QuadPart) /
         static_cast<double>(frequency.QuadPart);
}

}  // namespace talvoren::bench
