#include <windows.h>

#include <algorithm>
#include <optional>

#include "app/control_names.h"
#include "app/draft_list_handlers.h"
#include "app/draft_list_window.h"
#include "app/main_window.h"
#include "app/main_window_place.h"
#include "desktop/draft_list_placement.h"
#include "gui/process_version.h"
#include "gui/work_area.h"

namespace talvoren::app {

namespace {

std::optional<int>& generationOverride() {
  static std::optional<int> code;
  return code;
}

int systemOsGenerationCode() {
  // Windows 95, 98 and Me are told apart by a process environment block whose address has its top
  // bit set. A 64-bit program's user-mode addresses never have it set, and those systems run no
  // 64-bit programs at all, so here only the version numbers decide.
  const gui::ProcessVersionFields& version = gui::processVersionFields();
  return osGenerationCodeFor(version.major, version.minor);
}

}  // namespace

int osGenerationCode() {
  if (generationOverride()) return *generationOverride();
  // The fields do not change while the process runs.
  static const int seen = systemOsGenerationCode();
  return seen;
}

void overrideOsGenerationCode(std::optional<int> code) {
  generationOverride() = code;
}

namespace {

// The outer frames of both windows, on the screen, while both are there.
struct Frames {
  HWND main;
  ScreenRect mainFrame;
  HWND list;
  int listWidth;
  int listHeight;
};

std::optional<Frames> framesOfBoth() {
  gui::Form* draftList = draftListWindow();
  if (!draftList || !draftList->isLoaded()) return std::nullopt;
  const HWND main = mainWindow().handle();
  RECT mainRect, listRect;
  if (!GetWindowRect(main, &mainRect) || !GetWindowRect(draftList->handle(), &listRect))
    return std::nullopt;
  return Frames{main,
                {mainRect.left, mainRect.top, mainRect.right, mainRect.bottom},
                draftList->handle(),
                listRect.right - listRect.left,
                listRect.bottom - listRect.top};
}

// The width of a window's frame on either side of its client area.
int frameBorderOf(HWND window) {
  RECT outer{}, client{};
  GetWindowRect(window, &outer);
  GetClientRect(window, &client);
  return ((outer.right - outer.left) - client.right) / 2;
}

// The main window's buttons on the screen: what the list never stands over.
ScreenRect mainButtonsFrame() {
  RECT saveAs{}, save{}, both{};
  GetWindowRect(mainWindow().control(kSaveAsButton).handle(), &saveAs);
  GetWindowRect(mainWindow().control(kSaveButton).handle(), &save);
  UnionRect(&both, &saveAs, &save);
  return {both.left, both.top, both.right, both.bottom};
}

// The list shows a few rows however little room is left.
constexpr int kShortestList = 120;

}  // namespace

// Beside the main window and inside the work area of its monitor, as tall as the main window (no
// taller than the work area); where it must stand over the main window, it ends above the main
// window's buttons. A minimised main window takes the list along out of sight.
void placeDraftListWindow() {
  const std::optional<Frames> frames = framesOfBoth();
  if (!frames) return;
  const ScreenRect& main = frames->mainFrame;
  const int code = osGenerationCode();
  const int dpi = mainWindow().dpi();
  if (IsIconic(frames->main)) {
    const WindowOrigin origin = draftListWindowOrigin(code, main.left, main.top, main.width(), dpi);
    SetWindowPos(frames->list, nullptr, origin.left, origin.top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return;
  }
  const ScreenRect workArea = gui::workAreaOf(frames->main);
  int height = std::min(main.height(), workArea.height());
  // Placed at its full height, then shortened where it covers the buttons and placed again at
  // that height, until both agree: its top level with the main window's where the work area
  // allows it, its bottom above the buttons.
  WindowOrigin origin{};
  for (int pass = 0; pass < 4; ++pass) {
    origin = draftListWindowOriginInside(code, main, frames->listWidth, height, workArea, dpi);
    const ScreenRect list{origin.left, origin.top, origin.left + frames->listWidth,
                          origin.top + height};
    const int clear =
        draftListHeightClearOf(list, mainButtonsFrame(), scaled(kShortestList, dpi), dpi);
    if (clear == height) break;
    height = clear;
  }
  setDraftListWindowFrame(origin.left, origin.top, height);
}

// Only where the program chose the main window's place itself: a place the user left it in is
// kept.
void makeRoomForDraftListWindow() {
  const std::optional<Frames> frames = framesOfBoth();
  if (!frames || IsIconic(frames->main)) return;
  if (IsZoomed(frames->main)) {
    // Maximised before the list was there to leave room for: it leaves it now.
    const int right = gui::workAreaOf(frames->main).right - draftListRoomWhenMaximised() +
                      frameBorderOf(frames->main);
    const ScreenRect& main = frames->mainFrame;
    if (main.right > right)
      SetWindowPos(frames->main, nullptr, 0, 0, right - main.left, main.height(),
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return;
  }
  if (mainWindowPlaceRestored()) return;
  const ScreenRect& main = frames->mainFrame;
  const SIZE smallest = mainWindow().smallestOuterSize();
  const ScreenRect frame = mainWindowFrameWithRoomForList(
      osGenerationCode(), main, smallest.cx, smallest.cy, frames->listWidth,
      gui::workAreaOf(frames->main), mainWindow().dpi());
  if (frame != main) {
    SetWindowPos(frames->main, nullptr, frame.left, frame.top, frame.width(), frame.height(),
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

int draftListRoomWhenMaximised() {
  const std::optional<Frames> frames = framesOfBoth();
  if (!frames) return 0;
  // A maximised frame's border lies beyond the work area's edge; the list stands beside the rest.
  const int border = frameBorderOf(frames->main);
  const ScreenRect& main = frames->mainFrame;
  const int between = draftListWindowOrigin(osGenerationCode(), main.left, main.top, main.width(),
                                            mainWindow().dpi())
                          .left -
                      main.right;
  return frames->listWidth + std::max(0, between) + border;
}

}  // namespace talvoren::app
