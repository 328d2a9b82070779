// The draft list under Wine or Windows: how long a large draft folder takes to show its newest
// rows and to be listed and sorted in full, how long one draft's save in the large folder takes
// to show and what was read for it, and how long a batch save of many drafts takes while the
// window goes on painting. Not a test: run by scripts/run-benchmarks.sh, it prints figures.
// Usage: draft_list_bench LARGE_FOLDER BATCH_FOLDER (both made by bench/draft_folder_generator.py)
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/control_names.h"
#include "app/draft_list_handlers.h"
#include "app/draft_list_window.h"
#include "app/draft_listing.h"
#include "app/main_window.h"
#include "app/shared_state.h"
#include "gui/popup_menu.h"
#include "gui/run_time.h"
#include "platform/file_times.h"
#include "platform/utf16.h"
#include "support/file_times_set.h"
#include "support/temp_folder.h"
#include "windows/bench_clock.h"
#include "windows/draft_listing_wait.h"

namespace {

using namespace talvoren;
using bench::millisecondsSince;
using bench::now;

gui::ReportList& draftList() {
  return app::draftListWindow()->reportList(app::kDraftList);
}

// Paints the draft list window now; how long that took.
double paintDraftList() {
  const LARGE_INTEGER start = now();
  const HWND window = app::draftListWindow()->handle();
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  return millisecondsSince(start);
}

bool listLargeFolder(const std::string& folder) {
  const LARGE_INTEGER start = now();
  app::mainWindow().edit(app::kDraftFolderBox).setText(folder);
  if (!app::loadDraftListWindow()) return false;
  while (draftList().rowCount() == 0) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    gui::processPendingEvents();
  }
  paintDraftList();
  const double firstRows = millisecondsSince(start);
  const int firstCount = draftList().rowCount();
  const std::string newest = draftList().cell(0, 0);
  if (!test::waitForDraftListing()) return false;
  paintDraftList();
  const double full = millisecondsSince(start);
  std::printf(
      "listing %d drafts: newest rows painted after %.0f ms (%d rows, first \"%s\", %s), "
      "all listed, sorted and marked after %.0f ms\n",
      draftList().rowCount(), firstRows, firstCount, newest.c_str(), draftList().cell(0, 2).c_str(),
      full);
  return true;
}

// The editor saves one draft of the large folder, its oldest, in place: how long until its row
// shows the new time at the top, and how much was read for it. The draft's time is put back.
bool reflectOneSave(const std::string& folder) {
  struct Counts {
    std::atomic<int> folderListings = 0;
    std::atomic<int> draftsRead = 0;
  };
  const auto counts = std::make_shared<Counts>();
  app::DraftListing::Lister& lister = app::draftLister();
  const app::DraftListing::Lister saved = lister;
  lister.list = [counts, list = saved.list](const std::string& folderText, const StopAsked& stop) {
    ++counts->folderListings;
    return list(folderText, stop);
  };
  lister.reread = [counts, reread = saved.reread](const std::string& folderText,
                                                  const std::vector<std::string>& names,
                                                  const StopAsked& stop) {
    counts->draftsRead += static_cast<int>(names.size());
    return reread(folderText, names, stop);
  };
  app::mainWindow().edit(app::kDraftFolderBox).setText(folder);
  const bool listed = app::loadDraftListWindow() && test::waitForDraftListing();
  const int rows = draftList().rowCount();
  if (!listed || rows == 0) return false;
  const std::string oldest = app::draftInRow(rows - 1)->name;
  const std::filesystem::path file =
      std::filesystem::path(toUtf16(app::draftInRow(rows - 1)->path)) / L"draft_content.json";
  const std::optional<int64_t> time = lastWriteSeconds(toUtf8(file.wstring()));
  std::string bytes;
  {
    std::ifstream in(file, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  const LARGE_INTEGER start = now();
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
  const ULONGLONG deadline = GetTickCount64() + 30000;
  while (draftList().cell(0, 0) != oldest && GetTickCount64() < deadline) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    gui::processPendingEvents();
  }
  paintDraftList();
  const double shown = millisecondsSince(start);
  const bool reflected = draftList().cell(0, 0) == oldest;
  std::printf(
      "one draft saved in a folder of %d drafts: its row at the top after %.0f ms%s; drafts read "
      "again: %d, listings of the whole folder: %d (the first included)\n",
      rows, shown, reflected ? "" : " (not shown within 30 s)", counts->draftsRead.load(),
      counts->folderListings.load());
  lister = saved;
  if (time) test::setLastWrite(file, *time);
  return reflected;
}

bool saveWholeFolder(const std::string& folder, const std::string& saveFolder) {
  app::mainWindow().edit(app::kDraftFolderBox).setText(folder);
  app::mainWindow().edit(app::kSaveFolderBox).setText(saveFolder);
  if (!app::loadDraftListWindow() || !test::waitForDraftListing()) return false;
  draftList().selectAllRows();
  gui::popupMenu() = [](HWND, POINT, const std::vector<gui::MenuItem>&, bool) { return 0; };
  const LARGE_INTEGER start = now();
  app::onDraftListContextMenu(0, 0);
  const HANDLE finished = app::batchSaveFinished();
  if (!finished) return false;
  // The window is painted every 50 ms meanwhile, as a user's moving it would have it painted: the
  // longest paint and the longest wait for the message loop say whether it stays usable.
  double longestPaint = 0, longestTurn = 0;
  int paints = 0;
  LARGE_INTEGER turn = now();
  while (MsgWaitForMultipleObjects(1, &finished, FALSE, 50, QS_ALLINPUT) != WAIT_OBJECT_0) {
    gui::processPendingEvents();
    longestPaint = std::max(longestPaint, paintDraftList());
    ++paints;
    longestTurn = std::max(longestTurn, millisecondsSince(turn));
    turn = now();
  }
  gui::processPendingEvents();
  const double total = millisecondsSince(start);
  std::printf(
      "batch save of %d drafts: %.0f ms; painted %d times meanwhile, longest paint %.0f "
      "ms, longest turn of the message loop %.0f ms; status: %s\n",
      draftList().rowCount(), total, paints, longestPaint, longestTurn,
      app::mainWindow().statusBar(app::kStatusBar).partText(0).c_str());
  return true;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
  if (argc < 3) return 2;
  gui::initialiseRunTime();
  app::createSharedState();
  if (!app::loadMainWindow()) return 1;
  const test::TempFolder saves;
  // The machine's speed drifts from run to run: the listing is timed three times.
  bool ok = true;
  for (int round = 0; round < 3 && ok; ++round) ok = listLargeFolder(toUtf8(argv[1]) + "\\");
  ok = ok && reflectOneSave(toUtf8(argv[1]) + "\\");
  ok = ok && saveWholeFolder(toUtf8(argv[2]) + "\\", saves.text());
  PostMessageW(app::mainWindow().handle(), WM_CLOSE, 0, 0);
  gui::runMessageLoop();
  return gui::finishProgram(ok ? 0 : 1);
}
