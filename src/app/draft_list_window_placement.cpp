#include <windows.h>

#include <optional>

#include "app/draft_list_handlers.h"
#include "app/draft_list_window.h"
#include "app/main_window.h"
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

}  // namespace

// Beside the main window and inside the work area of its monitor; a minimised main window takes
// the list along out of sight.
void placeDraftListWindow() {
  const std::optional<Frames> frames = framesOfBoth();
  if (!frames) return;
  const ScreenRect& main = frames->mainFrame;
  const int code = osGenerationCode();
  const int dpi = mainWindow().dpi();
  const WindowOrigin origin =
      IsIconic(frames->main)
          ? draftListWindowOrigin(code, main.left, main.top, main.width(), dpi)
          : draftListWindowOriginInside(code, main, frames->listWidth, frames->listHeight,
                                        gui::workAreaOf(frames->main), dpi);
  SetWindowPos(frames->list, nullptr, origin.left, origin.top, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void makeRoomForDraftListWindow() {
  const std::optional<Frames> frames = framesOfBoth();
  if (!frames || IsIconic(frames->main)) return;
  const ScreenRect& main = frames->mainFrame;
  const int left = mainWindowLeftWithRoomForList(osGenerationCode(), main, frames->listWidth,
                                                 gui::workAreaOf(frames->main), mainWindow().dpi());
  if (left != main.left) {
    SetWindowPos(frames->main, nullptr, left, main.top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

}  // namespace talvoren::app
