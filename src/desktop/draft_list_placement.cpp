#include "desktop/draft_list_placement.h"

namespace talvoren {

int osGenerationCodeFor(uint32_t major, uint32_t minor) {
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
    origin.left = leftSide >= workArea.left ? leftSide : workArea.right - listWidth;
  }
  return originInside(origin, listWidth, listHeight, workArea);
}

int mainWindowLeftWithRoomForList(int osGenerationCode, const ScreenRect& main, int listWidth,
                                  const ScreenRect& workArea, int dpi) {
  const WindowOrigin docked =
      draftListWindowOrigin(osGenerationCode, main.left, main.top, main.right - main.left, dpi);
  const int over = docked.left + listWidth - workArea.right;
  if (over <= 0 || main.left - over < workArea.left) return main.left;
  return main.left - over;
}

}  // namespace talvoren
