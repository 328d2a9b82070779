#pragma once

#include <windows.h>

#include "desktop/display_scale.h"
#include "gui/form_table.h"

namespace talvoren::gui {

// The scale a window is shown at: GetDpiForWindow where the system has it (Windows 10 1607 on),
// else the system's own DPI. Looked up at run time, so that older systems still start.
int windowDpi(HWND window);
int systemDpi();

// A 96-DPI place of a form table at `dpi`.
Place scaledPlace(const Place& place, int dpi);

// The outer size of a window of this style whose client area is `client`, framed as at `dpi`.
SIZE outerSizeFor(SIZE client, DWORD style, DWORD exStyle, int dpi);
// The client area a window of this style and outer size has at 96 DPI.
SIZE tableClientSize(SIZE outer, DWORD style, DWORD exStyle);

}  // namespace talvoren::gui
