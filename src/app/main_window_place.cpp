/*
 * Keeps the main window's frame and maximised state across runs in stored settings. At start,
 * restoreMainWindowPlace applies a stored place that lies on some screen, and
 * noteMainWindowPlaceAtStart records the place as the start left it; at destruction
 * storeMainWindowPlace compares the current place with that record and writes the five settings
 * only when they differ. Frames are stored through storedWindowFrame with the window's DPI and
 * scaled back on restore.
 */
#include "app/main_window_place.h"

#include <windows.h>

#include <optional>

#include "app/control_names.h"
#include "app/main_window.h"
#include "app/shared_state.h"
#include "app/stored_settings.h"
#include "desktop/window_place.h"
#include "gui/work_area.h"
#include "settings/settings.h"

namespace talvoren::app {
namespace {

// restored answers mainWindowPlaceRestored; atStart is empty until noted, which keeps the close
// from storing anything.
struct PlaceState {
  bool restored = false;
  std::optional<StoredWindowPlace> atStart;
};

PlaceState& placeState() {
  static PlaceState state;
  return state;
}

std::optional<std::string> stored(SettingKey setting) {
  return readStoredSetting(sharedState().settingsPath, setting);
}

ScreenRect screenRectOf(const RECT& rect) {
  return {rect.left, rect.top, rect.right, rect.bottom};
}

// The frame the window has when not maximised or minimised. GetWindowPlacement gives it in
// workspace coordinates: the primary work area's corner is their origin.
ScreenRect normalFrameOf(HWND window) {
  WINDOWPLACEMENT placement{};
  placement.length = sizeof placement;
  RECT frame{};
  if (!IsZoomed(window) && !IsIconic(window)) {
    GetWindowRect(window, &frame);
    return screenRectOf(frame);
  }
  GetWindowPlacement(window, &placement);
  frame = placement.rcNormalPosition;
  const ScreenRect primary = gui::workAreaOf(nullptr);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(nullptr, MONITOR_DEFAULTTOPRIMARY), &monitor);
  // Shifts workspace coordinates to screen ones: with a 40-pixel taskbar on the primary monitor's
  // left, work area left 40 minus monitor left 0 moves the frame 40 pixels right.
  OffsetRect(&frame, primary.left - monitor.rcMonitor.left, primary.top - monitor.rcMonitor.top);
  return screenRectOf(frame);
}

// Minimised from maximised, it comes back maximised.
bool maximised(HWND window) {
  if (IsZoomed(window)) return true;
  WINDOWPLACEMENT placement{};
  placement.length = sizeof placement;
  // The restore-to-maximised flag marks a minimised window that was maximised before.
  return IsIconic(window) && GetWindowPlacement(window, &placement) &&
         (placement.flags & WPF_RESTORETOMAXIMIZED);
}

StoredWindowPlace currentPlace() {
  const gui::Form& main = mainWindow();
  return {storedWindowFrame(normalFrameOf(main.handle()), main.dpi()), maximised(main.handle())};
}

}  // namespace

bool restoreMainWindowPlace() {
  // Cleared first, so a failed restore leaves restored false and nothing noted.
  placeState() = {};
  const std::optional<StoredWindowPlace> place = windowPlaceOf(
      {stored(kWindowLeftSetting), stored(kWindowTopSetting), stored(kWindowWidthSetting),
       stored(kWindowHeightSetting), stored(kWindowMaximisedSetting)});
  if (!place) return false;
  gui::Form& main = mainWindow();
  const int dpi = main.dpi();
  const ScreenRect& frame = place->frame;
  // A place on a screen that is gone is not used: the window would open out of sight.
  const RECT atScale{scaled(frame.left, dpi), scaled(frame.top, dpi), scaled(frame.right, dpi),
                     scaled(frame.bottom, dpi)};
  // MONITOR_DEFAULTTONULL gives no monitor when the scaled frame touches none.
  const HMONITOR monitor = MonitorFromRect(&atScale, MONITOR_DEFAULTTONULL);
  if (!monitor) return false;
  MONITORINFO info{};
  info.cbSize = sizeof info;
  GetMonitorInfoW(monitor, &info);
  const SIZE smallest = main.smallestOuterSize();
  // The stored frame is fitted with the window's smallest outer size and the monitor's work area.
  const ScreenRect shown =
      restoredWindowFrame(frame, dpi, smallest.cx, smallest.cy, screenRectOf(info.rcWork));
  SetWindowPos(main.handle(), nullptr, shown.left, shown.top, shown.width(), shown.height(),
               SWP_NOZORDER | SWP_NOACTIVATE);
  // Maximised after the normal frame is set, so un-maximising returns to that frame.
  if (place->maximised) ShowWindow(main.handle(), SW_SHOWMAXIMIZED);
  placeState().restored = true;
  return true;
}

bool mainWindowPlaceRestored() {
  return placeState().restored;
}

void noteMainWindowPlaceAtStart() {
  placeState().atStart = currentPlace();
}

void storeMainWindowPlace() {
  const gui::Form& main = mainWindow();
  if (!main.isLoaded() || !placeState().atStart || sharedState().settingsPath.empty()) return;
  const StoredWindowPlace place = currentPlace();
  // A place unchanged since start writes nothing to the settings file.
  if (place == *placeState().atStart) return;
  const ScreenRect& frame = place.frame;
  storeNumber(kWindowLeftSetting, frame.left);
  storeNumber(kWindowTopSetting, frame.top);
  storeNumber(kWindowWidthSetting, frame.width());
  storeNumber(kWindowHeightSetting, frame.height());
  storeNumber(kWindowMaximisedSetting, place.maximised ? 1 : 0);
  // Becomes the new baseline, so a second call writes only further changes.
  placeState().atStart = place;
}

void onTableColumnResized(int column) {
  if (column != kTimeColumn && column != kTrackColumn) return;
  gui::Form& main = mainWindow();
  const int width = main.reportList(kSubtitleTable).columnWidth(column);
  // Stored at kTableDpi's scale rather than the window's, so the width does not depend on the
  // current DPI.
  storeNumber(column == kTimeColumn ? kTimeColumnSetting : kTrackColumnSetting,
              rescaled(width, main.dpi(), kTableDpi));
}

}  // namespace talvoren::app
