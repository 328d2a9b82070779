#include <windows.h>

#include "app/draft_list_handlers.h"
#include "app/draft_list_window.h"
#include "app/main_window.h"
#include "desktop/draft_list_placement.h"
#include "gui/process_version.h"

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

void placeDraftListWindow() {
  gui::Form* draftList = draftListWindow();
  if (!draftList || !draftList->isLoaded()) return;
  RECT main;
  if (!GetWindowRect(mainWindow().handle(), &main)) return;
  const WindowOrigin origin = draftListWindowOrigin(osGenerationCode(), main.left, main.top,
                                                    main.right - main.left, mainWindow().dpi());
  SetWindowPos(draftList->handle(), nullptr, origin.left, origin.top, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace talvoren::app
