/*
 * Keeps a window's origin inside a screen work area, clamping each axis on its own through
 * startInside; centring computes the middle position and passes it through the same clamp.
 */
#include "desktop/screen_placement.h"

#include <algorithm>

namespace talvoren {
namespace {

// The near edge wins where the window is longer than the room.
int startInside(int start, int length, int roomStart, int roomEnd) {
  // Room 0..1000: a 300-wide window at 800 moves to 700; a 1200-wide one gets min(800, -200) =
  // -200, which max lifts to 0.
  return std::max(roomStart, std::min(start, roomEnd - length));
}

}  // namespace

WindowOrigin originInside(WindowOrigin origin, int width, int height, const ScreenRect& workArea) {
  return {startInside(origin.left, width, workArea.left, workArea.right),
          startInside(origin.top, height, workArea.top, workArea.bottom)};
}

WindowOrigin centredIn(int width, int height, const ScreenRect& workArea) {
  return originInside({workArea.left + (workArea.width() - width) / 2,
                       workArea.top + (workArea.height() - height) / 2},
                      width, height, workArea);
}

}  // namespace talvoren
