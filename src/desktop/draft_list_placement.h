#pragma once

#include <cstdint>

#include "desktop/display_scale.h"
#include "desktop/screen_placement.h"

namespace talvoren {

// The small classification of a Windows version (major.minor as the system reports it to the
// process) that decides where the draft list window stands. Only 12 changes the placement.
int osGenerationCodeFor(uint32_t major, uint32_t minor);

// Where the draft list window's outer frame begins, beside a main window whose outer frame
// starts at mainLeft, mainTop and is mainWidth wide, shown at `dpi`: the small gaps between the
// frames scale with it. Never clamped to the screen.
WindowOrigin draftListWindowOrigin(int osGenerationCode, int mainLeft, int mainTop, int mainWidth,
                                   int dpi = kTableDpi);

// The same inside the monitor's work area, for a draft list window `listWidth` × `listHeight`
// beside the main window's outer frame `main`: against its right edge where the list fits there,
// else against its left edge, else over its right edge at the work area's right side; its top
// level with the main window's as far as the work area lets it.
WindowOrigin draftListWindowOriginInside(int osGenerationCode, const ScreenRect& main,
                                         int listWidth, int listHeight, const ScreenRect& workArea,
                                         int dpi = kTableDpi);

// Where the main window's left edge goes when the draft list window first stands beside it: moved
// left just enough for the list to fit against its right edge inside the work area, where the
// pair fits side by side at all; where it is otherwise.
int mainWindowLeftWithRoomForList(int osGenerationCode, const ScreenRect& main, int listWidth,
                                  const ScreenRect& workArea, int dpi = kTableDpi);

// The main window's frame when the draft list window first stands beside it: no taller than the
// work area, narrower (down to its smallest width) where the pair would not stand side by side
// otherwise, and then moved left as mainWindowLeftWithRoomForList says; where the pair does not fit
// even so, against the work area's left edge, so that the list covers as little of it as can be.
ScreenRect mainWindowFrameWithRoomForList(int osGenerationCode, const ScreenRect& main,
                                          int smallestWidth, int smallestHeight, int listWidth,
                                          const ScreenRect& workArea, int dpi = kTableDpi);

// The draft list window's height where its frame `list` would stand over `keepClear` (the main
// window's buttons): it ends a small gap above them, but keeps at least `shortest`. Elsewhere its
// height as it is.
int draftListHeightClearOf(const ScreenRect& list, const ScreenRect& keepClear, int shortest,
                           int dpi = kTableDpi);

}  // namespace talvoren
