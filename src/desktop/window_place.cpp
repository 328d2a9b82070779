/*
 * Turns the window place that config.ini keeps as text into a frame, and converts frames and
 * column widths between stored 96-DPI pixels and a monitor's DPI. windowPlaceOf parses and bounds
 * the four numbers. restoredWindowFrame scales a stored frame up, clamps its size, then moves its
 * origin inside the work area. storedWindowFrame scales a live frame back down for storing.
 */
#include "desktop/window_place.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

#include "desktop/display_scale.h"

namespace talvoren {
namespace {

// Whole decimal numbers only: a place half read would put the window somewhere the user never
// left it.
std::optional<int> wholeNumber(const std::optional<std::string>& text) {
  if (!text || text->empty()) return std::nullopt;
  int value = 0;
  const char* end = text->data() + text->size();
  const auto [stop, error] = std::from_chars(text->data(), end, value);
  // from_chars must use up every character, so "12px" or " 12" fails, as does a number out of int
  // range.
  if (error != std::errc() || stop != end) return std::nullopt;
  return value;
}

}  // namespace

std::optional<StoredWindowPlace> windowPlaceOf(const StoredWindowPlaceTexts& texts) {
  const auto left = wholeNumber(texts.left), top = wholeNumber(texts.top);
  const auto width = wholeNumber(texts.width), height = wholeNumber(texts.height);
  if (!left || !top || !width || !height || *width <= 0 || *height <= 0) return std::nullopt;
  // Far beyond any screen: the sums below must not overflow.
  constexpr int kFarthest = 1 << 20;
  if (std::abs(*left) > kFarthest || std::abs(*top) > kFarthest || *width > kFarthest ||
      *height > kFarthest)
    return std::nullopt;
  // A maximised text that is missing or not a whole number reads as 0, meaning not maximised; for
  // example left 10 and width 800 give right 810.
  return StoredWindowPlace{{*left, *top, *left + *width, *top + *height},
                           wholeNumber(texts.maximised).value_or(0) != 0};
}

ScreenRect restoredWindowFrame(const ScreenRect& stored, int dpi, int smallestWidth,
                               int smallestHeight, const ScreenRect& workArea) {
  // The smallest size is applied before the work-area cap, so a work area narrower than
  // smallestWidth wins.
  const int width =
      std::min(std::max(scaled(stored.width(), dpi), smallestWidth), workArea.width());
  const int height =
      std::min(std::max(scaled(stored.height(), dpi), smallestHeight), workArea.height());
  const WindowOrigin origin =
      originInside({scaled(stored.left, dpi), scaled(stored.top, dpi)}, width, height, workArea);
  return {origin.left, origin.top, origin.left + width, origin.top + height};
}

ScreenRect storedWindowFrame(const ScreenRect& frame, int dpi) {
  const int left = rescaled(frame.left, dpi, kTableDpi);
  const int top = rescaled(frame.top, dpi, kTableDpi);
  return {left, top, left + rescaled(frame.width(), dpi, kTableDpi),
          top + rescaled(frame.height(), dpi, kTableDpi)};
}

std::optional<int> restoredColumnWidth(const std::optional<std::string>& stored, int dpi,
                                       int narrowest, int widest) {
  const auto width = wholeNumber(stored);
  // Widths above 65536 are refused like non-numbers; narrowest is applied last, so it wins when
  // widest is smaller.
  if (!width || *width <= 0 || *width > (1 << 16)) return std::nullopt;
  return std::max(narrowest, std::min(scaled(*width, dpi), widest));
}

}  // namespace talvoren
