/*
 * Works out where the draft list window and the main window stand so that they sit side by side.
 * osGenerationCodeFor reduces the system version to a code, and only code 12 changes the gap and
 * vertical offset in draftListWindowOrigin. The other functions start from that docked origin and
 * push it, or the main window, inside the work area. draftListHeightClearOf then shortens the list
 * so that it ends above the main window's buttons.
 */
#include "desktop/draft_list_placement.h"

#include <algorithm>

namespace talvoren {

int osGenerationCodeFor(uint32_t major, uint32_t minor) {
  // Traced: 5.1 gives 6, 6.2 gives 10, 5.3 and 10.0 give 12, and 6.5 gives 0.
  if (major <= 4) return 4;
  if (major == 5) {
    constexpr int kXpFamily[] = {5, 6, 7};
    return minor < 3 ? kXpFamily[minor] : 12;
  }
  if (major == 6) {
    constexpr int kVistaFamily[] = {8, 9, 10, 11, 12};
    return minor < 5 ? kVistaFamily[minor] : 0;
  }
  return 12;
}

WindowOrigin draftListWindowOrigin(int osGenerationCode, int mainLeft, int mainTop, int mainWidth,
                                   int dpi) {
  // Newer frames carry an invisible resize border, so the windows overlap a little to touch.
  if (osGenerationCode == 12) return {mainLeft + mainWidth + scaled(-5, dpi), mainTop};
  // At 96 DPI other codes leave a 2 px gap and stand 5 px higher.
  return {mainLeft + mainWidth + scaled(2, dpi), mainTop + scaled(-5, dpi)};
}

WindowOrigin draftListWindowOriginInside(int osGenerationCode, const ScreenRect& main,
                                         int listWidth, int listHeight, const ScreenRect& workArea,
                                         int dpi) {
  WindowOrigin origin =
      draftListWindowOrigin(osGenerationCode, main.left, main.top, main.right - main.left, dpi);
  if (origin.left + listWidth > workArea.right) {
    // The same overlap or gap on the other side.
    const int leftSide = main.left - (origin.left - main.right) - listWidth;
    // Mirrored to the left where that stays inside the work area; otherwise the list goes flush
    // with the work area's right edge, over the main window.
    origin.left = leftSide >= workArea.left ? leftSide : workArea.right - listWidth;
  }
  return originInside(origin, listWidth, listHeight, workArea);
}

int mainWindowLeftWithRoomForList(int osGenerationCode, const ScreenRect& main, int listWidth,
                                  const ScreenRect& workArea, int dpi) {
  const WindowOrigin docked =
      draftListWindowOrigin(osGenerationCode, main.left, main.top, main.right - main.left, dpi);
  // Work area 0..1920, main 1000..1800, code 12 at 96 DPI, list 300: docked left 1795, over 175,
  // and the main window moves to 825.
  const int over = docked.left + listWidth - workArea.right;
  if (over <= 0 || main.left - over < workArea.left) return main.left;
  return main.left - over;
}

ScreenRect mainWindowFrameWithRoomForList(int osGenerationCode, const ScreenRect& main,
                                          int smallestWidth, int smallestHeight, int listWidth,
                                          const ScreenRect& workArea, int dpi) {
  // std::max is applied last, so the smallest size wins even over the work area.
  const int height = std::max(smallestHeight, std::min(main.height(), workArea.height()));
  // What lies between the two frames when they stand side by side (negative where they overlap).
  const int between =
      draftListWindowOrigin(osGenerationCode, main.left, main.top, main.width(), dpi).left -
      main.right;
  // Work area 1920 wide, list 300, overlap -5: room is 1625, so an 1800 wide main window shrinks
  // to 1625 if its smallest width allows.
  const int room = workArea.width() - listWidth - between;
  const int width = std::max(smallestWidth, std::min(main.width(), room));
  const WindowOrigin inside = originInside({main.left, main.top}, width, height, workArea);
  ScreenRect frame{inside.left, inside.top, inside.left + width, inside.top + height};
  // Only a width that fits the room is moved left to make space; a wider one is placed flush with
  // the work area's left edge.
  const int left = width <= room ? mainWindowLeftWithRoomForList(osGenerationCode, frame,
                                                                  listWidth, workArea, dpi)
                                 : workArea.left;
  return {left, frame.top, left + width, frame.bottom};
}

int draftListHeightClearOf(const ScreenRect& list, const ScreenRect& keepClear, int shortest,
                           int dpi) {
  // Strict comparisons: frames that only touch at an edge do not count as overlapping.
  const bool over = list.left < keepClear.right && keepClear.left < list.right &&
                    list.top < keepClear.bottom && keepClear.top < list.bottom;
  if (!over) return list.height();
  // List top 100, buttons top 700, 96 DPI: height 596, never less than shortest.
  return std::max(shortest, keepClear.top - scaled(4, dpi) - list.top);
}

}  // namespace talvoren
