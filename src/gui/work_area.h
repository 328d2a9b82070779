#pragma once

#include <windows.h>

#include "desktop/screen_placement.h"

namespace talvoren::gui {

// The work area (the screen less the taskbar and docked bars) of the monitor a window is on, or
// nearest to; of the primary monitor for a null window.
ScreenRect workAreaOf(HWND window);

// A vertical scroll bar's width at `dpi`, as the system draws it for a window at that scale.
int scrollBarWidthAt(int dpi);

}  // namespace talvoren::gui
