#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/control_names.h"
#include "app/draft_list_handlers.h"
#include "app/draft_listing.h"
#include "app/main_window.h"
#include "app/shared_state.h"
#include "fresh_run_directory.h"
#include "gui/handles.h"
#include "gui/run_time.h"
#include "platform/owned_handle_win.h"
#include "window_probe.h"

namespace talvoren::app {
namespace {

// Kernel handles of this process. Wine's GetProcessHandleCount answers 0, so there the handle
// table is probed: a value names an open handle when it can be duplicated (handles are
// multiples of 4).
DWORD processHandleCount() {
  DWORD count = 0;
  if (GetProcessHandleCount(GetCurrentProcess(), &count) && count > 0) return count;
  count = 0;
  const HANDLE self = GetCurrentProcess();
  for (ULONG_PTR value = 4; value < 0x10000; value += 4) {
    HANDLE copy = nullptr;
    if (DuplicateHandle(self, reinterpret_cast<HANDLE>(value), self, &copy, 0, FALSE,
                        DUPLICATE_SAME_ACCESS)) {
      const OwnedHandle counted(copy);
      ++count;
    }
  }
  return count;
}

BOOL CALLBACK countWindow(HWND window, LPARAM count) {
  ++*reinterpret_cast<int*>(count);
  EnumChildWindows(window, countWindow, count);
  return TRUE;
}

// Windows of this thread, top-level and child.
int threadWindowCount() {
  int count = 0;
  EnumThreadWindows(GetCurrentThreadId(), countWindow, reinterpret_cast<LPARAM>(&count));
  return count;
}

struct Resources {
  int ownGdiObjects;
  DWORD gdiObjects;   // 0 where the system does not count them (Wine)
  DWORD userObjects;  // likewise
  DWORD handles;
  int windows;
  bool operator==(const Resources&) const = default;
};

void PrintTo(const Resources& r, std::ostream* out) {
  *out << "{own GDI " << r.ownGdiObjects << ", GDI " << r.gdiObjects << ", USER " << r.userObjects
       << ", handles " << r.handles << ", windows " << r.windows << "}";
}

Resources measure() {
  // Closing the main window asks the draft listing to stop; its thread, handed off, ends by
  // itself, and then holds no handles.
  EXPECT_EQ(draftListingFinished(), nullptr) << "no listing outlives its window";
  EXPECT_TRUE(waitForListingThreadsToEnd(10000)) << "every listing thread ends by itself";
  return {gui::liveGdiObjects().load(), GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS),
          GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS), processHandleCount(),
          threadWindowCount()};
}

void openAndClose() {
  ASSERT_TRUE(loadMainWindow());
  // Both pages get shown once, so nothing is created lazily on a later round.
  const HWND tab = mainWindow().control(kSettingsTabs).handle();
  mainWindow().tabControl(kSettingsTabs).selectTab(1);
  mainWindow().tabControl(kSettingsTabs).selectTab(0);
  UpdateWindow(tab);
  PostMessageW(mainWindow().handle(), WM_CLOSE, 0, 0);
  ASSERT_EQ(gui::runMessageLoop(), 0);
  ASSERT_FALSE(mainWindow().isLoaded());
}

TEST(Leaks, OpeningAndClosingTheMainWindowLeavesNothingBehind) {
  const test::FreshRunDirectory runDirectory;
  gui::initialiseRunTime();
  if (!sharedStateExists()) createSharedState();
  // The first round registers classes and fills the system's caches.
  openAndClose();
  openAndClose();
  const Resources before = measure();
  for (int round = 0; round < 25; ++round) openAndClose();
  const Resources after = measure();
  EXPECT_EQ(after, before);
  EXPECT_EQ(after.windows, 0);
}

// More listing threads than one wait of the system can take (64): each still running is waited
// for, and the wait says when they have all ended.
TEST(ListingThreads, AWaitForThemAllTakesMoreThanSixtyFour) {
  const gui::OwnedHandle release(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  const HANDLE released = release.get();
  DraftListing::Lister blocked;
  blocked.list = [released](const std::string&, const StopAsked&) {
    WaitForSingleObject(released, INFINITE);
    return std::vector<ListedDraft>{};
  };
  {
    std::vector<std::unique_ptr<DraftListing>> listings;
    for (int k = 0; k < 70; ++k) {
      listings.push_back(std::make_unique<DraftListing>("Z:\\nowhere\\", blocked,
                                                        DraftListing::Receiver{.add = [](auto) {}}));
    }
    EXPECT_FALSE(waitForListingThreadsToEnd(0)) << "all still listing";
  }
  SetEvent(released);
  EXPECT_TRUE(waitForListingThreadsToEnd(30000));
}

}  // namespace
}  // namespace talvoren::app
