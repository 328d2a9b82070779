#include <windows.h>

#include <gtest/gtest.h>

namespace talvoren::test {
namespace {

// The manifest linked into this program is Talvoren.exe's own: it declares per-monitor awareness,
// so the system leaves the windows unstretched and tells them each monitor's scale.
TEST(DisplayAwarenessTest, TheProgramIsPerMonitorAware) {
  const DPI_AWARENESS_CONTEXT context = GetThreadDpiAwarenessContext();
  EXPECT_EQ(GetAwarenessFromDpiAwarenessContext(context), DPI_AWARENESS_PER_MONITOR_AWARE);
  const HWND window = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                      GetModuleHandleW(nullptr), nullptr);
  ASSERT_TRUE(window);
  EXPECT_EQ(GetAwarenessFromDpiAwarenessContext(GetWindowDpiAwarenessContext(window)),
            DPI_AWARENESS_PER_MONITOR_AWARE);
  DestroyWindow(window);
}

}  // namespace
}  // namespace talvoren::test
