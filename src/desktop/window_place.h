#pragma once

#include <optional>
#include <string>

#include "desktop/screen_placement.h"

namespace talvoren {

// The main window's place as config.ini keeps it: its frame when not maximised, in 96-DPI pixels
// (the scale's own pixels divided back to 100%), and whether it was maximised.
struct StoredWindowPlace {
  ScreenRect frame;
  bool maximised = false;
  bool operator==(const StoredWindowPlace&) const = default;
};

// The stored texts read back: decimal integers, the size positive. A text missing (nullopt) or
// not a whole number leaves no place to use; the maximised flag alone may be missing (not
// maximised).
struct StoredWindowPlaceTexts {
  std::optional<std::string> left, top, width, height, maximised;
};
std::optional<StoredWindowPlace> windowPlaceOf(const StoredWindowPlaceTexts& texts);

// The frame at `dpi` ready to show inside the work area of its monitor: no smaller than
// `smallestWidth` × `smallestHeight`, no larger than the work area, moved just enough to be
// inside it.
ScreenRect restoredWindowFrame(const ScreenRect& stored, int dpi, int smallestWidth,
                               int smallestHeight, const ScreenRect& workArea);

// A frame at `dpi` as it is stored: in 96-DPI pixels.
ScreenRect storedWindowFrame(const ScreenRect& frame, int dpi);

// A stored column width in 96-DPI pixels as `dpi` shows it: no narrower than `narrowest` (what its
// text needs there), nor wider than `widest`; none when the text is not a positive whole number.
std::optional<int> restoredColumnWidth(const std::optional<std::string>& stored, int dpi,
                                       int narrowest, int widest);

}  // namespace talvoren
