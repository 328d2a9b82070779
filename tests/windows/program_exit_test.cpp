/*
 * Tests how the program ends. One test runs main() in this process with a thread timer that, from
 * inside its message loop, opens a draft list window and posts WM_CLOSE to the main window. It
 * then checks that both windows are gone and that the shared state survives until
 * gui::finishProgram releases it. The other tests start executables from the run directory through
 * runChild, which can post WM_CLOSE to the child's main windows once the child is idle, and then
 * read its exit code and the marker files whose paths are passed on exit_probe's command line.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/main_window.h"
#include "app/program.h"
#include "app/shared_state.h"
#include "fresh_run_directory.h"
#include "gui/run_time.h"
#include "gui/version_info.h"
#include "platform/owned_handle_win.h"
#include "platform/utf16.h"
#include "talvoren/version.h"
#include "window_probe.h"

namespace talvoren::app {
namespace {

// Handles are recorded inside the loop and checked with IsWindow after main() returns, when the
// windows they name should be gone.
struct Seen {
  HWND main = nullptr;
  HWND draftList = nullptr;
};
Seen seen;

// Runs inside the loop: opens the stand-in draft list window, then closes the main window as the
// user does.
void CALLBACK openDraftListThenClose(HWND, UINT, UINT_PTR id, DWORD) {
  // Killed first so that the zero-period timer runs this callback only once, not on every later
  // WM_TIMER.
  KillTimer(nullptr, id);
  auto draftList = std::make_unique<gui::Form>(test::draftListStandIn());
  // The handle is recorded only if the load succeeded, so a failed load shows up as the nullptr
  // assertion after main() returns.
  if (draftList->load()) seen.draftList = draftList->handle();
  adoptDraftListWindow(std::move(draftList));
  seen.main = mainWindow().handle();
  // Posted, not sent, so the close is handled by the loop after this callback returns and the
  // draft list window has been adopted.
  PostMessageW(seen.main, WM_CLOSE, 0, 0);
}

TEST(Program, ClosingTheMainWindowEndsTheLoopAfterBothWindowsThenShutdownReleasesTheState) {
  const test::FreshRunDirectory runDirectory;
  seen = {};
  // Set before main() so that the callback runs inside main's own loop; a zero period is raised by
  // the system to its minimum.
  SetTimer(nullptr, 0, 0, openDraftListThenClose);
  EXPECT_EQ(main(), 0);

  ASSERT_NE(seen.main, nullptr);
  ASSERT_NE(seen.draftList, nullptr);
  EXPECT_FALSE(IsWindow(seen.main));
  EXPECT_FALSE(IsWindow(seen.draftList)) << "the draft list window went with the main window";
  EXPECT_EQ(gui::loadedWindowCount(), 0);
  // An assertion, so that sharedState() below is never read when it does not exist.
  ASSERT_TRUE(sharedStateExists()) << "the shutdown routine runs after the loop, not before";
  EXPECT_TRUE(sharedState().currentDraftName.empty());
  EXPECT_EQ(sharedState().tableHit.item, 0);
  EXPECT_EQ(sharedState().tableHit.subItem, 0);
  EXPECT_EQ(sharedState().json->rootName(), "da");

  // finishProgram returns the code it was given.
  EXPECT_EQ(gui::finishProgram(0), 0);
  EXPECT_FALSE(sharedStateExists()) << "the shutdown routine released the shared state";
}

// runDirectory has no trailing backslash, so one is added between it and the name.
std::wstring besideMe(const wchar_t* name) {
  return toUtf16(gui::runDirectory()) + L"\\" + name;
}

struct ChildResult {
  bool started = false;
  DWORD exitCode = 0;
};

// Starts a program of this build, optionally closes its main window once it is idle, and waits
// for it to end.
ChildResult runChild(const std::wstring& commandLine, bool closeMainWindow) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  // CreateProcessW may write into its command-line buffer, so a modifiable copy is passed through
  // data().
  std::wstring command = commandLine;
  ChildResult result;
  result.started = CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                  nullptr, &startup, &process);
  if (!result.started) return result;
  const OwnedHandle child(process.hProcess), thread(process.hThread);
  // WaitForInputIdle returns 0 once the child waits for input, so its windows exist; on a timeout
  // or failure nothing is posted, and the 60-second wait below ends the child.
  if (closeMainWindow && WaitForInputIdle(child.get(), 30000) == 0) {
    HWND window = nullptr;
    // Walks the top-level windows of this class one after another; only those of the child's
    // process are closed, so other running instances are left alone.
    while ((window = FindWindowExW(nullptr, window, L"TalvorenMainWindow", nullptr))) {
      DWORD owner = 0;
      GetWindowThreadProcessId(window, &owner);
      if (owner == process.dwProcessId) PostMessageW(window, WM_CLOSE, 0, 0);
    }
  }
  // A child still running after 60 seconds is terminated with code 99, which fails the exit-code
  // expectations instead of hanging the test.
  if (WaitForSingleObject(child.get(), 60000) != WAIT_OBJECT_0) {
    TerminateProcess(child.get(), 99);
    WaitForSingleObject(child.get(), 10000);
  }
  GetExitCodeProcess(child.get(), &result.exitCode);
  return result;
}

// A missing file opens nothing and reads as an empty string, which fails the marker comparisons.
std::string readFile(const std::wstring& path) {
  std::ifstream file(path.c_str(), std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

TEST(Program, TalvorenExeEndsWithExitCodeZeroWhenItsWindowIsClosed) {
  const test::FreshRunDirectory runDirectory;
  const ChildResult result = runChild(L"\"" + besideMe(L"Talvoren.exe") + L"\"", true);
  ASSERT_TRUE(result.started);
  EXPECT_EQ(result.exitCode, 0u);
}

TEST(Program, ExitRoutinesRunAfterTheShutdownRoutineOnANormalEnd) {
  const test::FreshRunDirectory runDirectory;
  const std::wstring marker = besideMe(L"exit_probe_close.txt");
  DeleteFileW(marker.c_str());
  const ChildResult result =
      runChild(L"\"" + besideMe(L"exit_probe.exe") + L"\" close \"" + marker + L"\"", false);
  ASSERT_TRUE(result.started);
  EXPECT_EQ(result.exitCode, 0u);
  EXPECT_EQ(readFile(marker), "after shutdown");
  DeleteFileW(marker.c_str());
}

TEST(Program, AMainWindowThatCannotBeCreatedEndsWithMinusOneWithoutShutdown) {
  const std::wstring marker = besideMe(L"exit_probe_refuse.txt");
  DeleteFileW(marker.c_str());
  const ChildResult result =
      runChild(L"\"" + besideMe(L"exit_probe.exe") + L"\" refuse \"" + marker + L"\"", false);
  ASSERT_TRUE(result.started);
  // An exit code of -1 reads back as DWORD 0xFFFFFFFF, so the expectation casts -1 the same way.
  EXPECT_EQ(result.exitCode, static_cast<DWORD>(-1));
  // A missing file gives INVALID_FILE_ATTRIBUTES, so the marker was never written.
  EXPECT_EQ(GetFileAttributesW(marker.c_str()), INVALID_FILE_ATTRIBUTES) << "no exit routine ran";
}

// A draft folder of many drafts: the listing thread is still adding rows when the user closes
// the program. The program ends at once with code 0, and the listing does not hold it up.
TEST(Program, ClosingWhileTheDraftListIsStillBeingListedEndsWithCodeZero) {
  const test::FreshRunDirectory runDirectory;
  constexpr int kDrafts = 20'000;
  // scripts/test-windows.sh makes the folders from Linux in a moment; under Wine each new name is
  // first looked for in the whole folder, so making them here takes minutes.
  const std::wstring folder = toUtf16(TALVOREN_MANY_DRAFTS_DIR);
  std::filesystem::create_directory(folder);
  for (int i = 0; i < kDrafts; ++i) {
    const std::wstring draft = folder + L"\\草稿" + std::to_wstring(i);
    // ERROR_ALREADY_EXISTS is accepted so that folders left by an earlier run, or made by the
    // script, count.
    ASSERT_TRUE(CreateDirectoryW(draft.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS);
  }
  const std::wstring marker = besideMe(L"exit_probe_listing.txt");
  DeleteFileW(marker.c_str());
  const ChildResult result = runChild(
      L"\"" + besideMe(L"exit_probe.exe") + L"\" listing \"" + marker + L"\" \"" + folder + L"\"",
      false);
  ASSERT_TRUE(result.started);
  EXPECT_EQ(result.exitCode, 0u);
  EXPECT_EQ(readFile(marker), "after shutdown");
  // A missing or empty .rows file gives 0 from atoi, which fails the next check.
  const int rowsAtClose = std::atoi(readFile(marker + L".rows").c_str());
  EXPECT_GE(rowsAtClose, 99);
  // Together with the check above, this places the row count at close between 99 and one less than
  // the number of drafts.
  EXPECT_LT(rowsAtClose, kDrafts) << "closed while the listing was still at work";
  DeleteFileW(marker.c_str());
  DeleteFileW((marker + L".rows").c_str());
}

TEST(Program, VersionResourceCarriesFileVersion) {
  EXPECT_EQ(gui::fileVersionText(toUtf8(besideMe(L"Talvoren.exe"))), kProjectVersion);
  // A file that does not exist gives an empty version text.
  EXPECT_EQ(gui::fileVersionText(toUtf8(besideMe(L"no-such-file.exe"))), "");
}

}  // namespace
}  // namespace talvoren::app
