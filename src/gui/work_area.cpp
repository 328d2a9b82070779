/*
 * Finds the work area of a window's monitor, falling back to the full primary screen size when no
 * monitor information is available. Also gives a scroll bar's width at a given dpi.
 */
#include "gui/work_area.h"

#include "gui/display_dpi.h"

namespace talvoren::gui {

ScreenRect workAreaOf(HWND window) {
  const HMONITOR monitor = window ? MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST)
                                  : MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY);
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (!monitor || !GetMonitorInfoW(monitor, &info)) {
    return {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  }
  return {info.rcWork.left, info.rcWork.top, info.rcWork.right, info.rcWork.bottom};
}

int scrollBarWidthAt(int dpi) {
  using MetricsForDpiCall = int(WINAPI*)(int, UINT);
  // Looked up once at run time because GetSystemMetricsForDpi is missing on older systems; a null
  // result selects the rescaling below.
  static const auto metricsForDpi = [] {
    const HMODULE user32 = GetModuleHandleW(L"user32.dll");
    return user32 ? reinterpret_cast<MetricsForDpiCall>(
                        reinterpret_cast<void*>(GetProcAddress(user32, "GetSystemMetricsForDpi")))
                  : nullptr;
  }();
  if (metricsForDpi) return metricsForDpi(SM_CXVSCROLL, static_cast<UINT>(dpi));
  // Without it the system draws every scroll bar at its own scale.
  return rescaled(GetSystemMetrics(SM_CXVSCROLL), systemDpi(), dpi);
}

}  // namespace talvoren::gui
