// How long a large draft takes from the double-click on it to the painted subtitle table, under
// Wine or Windows, beside the time the reading of the draft alone takes. Not a test: run by hand,
// it prints its figures. With CORRECTIONS, that many rows spread over the draft carry kept
// corrections, as typing leaves them.
// Usage: draft_table_fill_bench [SUBTITLES [ROUNDS [CORRECTIONS]]]
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/control_names.h"
#include "app/draft_list_handlers.h"
#include "app/draft_list_window.h"
#include "app/main_window.h"
#include "app/shared_state.h"
#include "app/subtitle_rows.h"
#include "corrections/corrected_reading.h"
#include "draft_subtitles_generator.h"
#include "drafts/draft_reading.h"
#include "gui/run_time.h"
#include "json/json_document.h"
#include "platform/utf16.h"
#include "support/temp_folder.h"
#include "windows/bench_clock.h"
#include "windows/draft_listing_wait.h"
#include "windows/posted_mouse.h"

namespace {

using talvoren::bench::millisecondsSince;

// Corrections of `count` rows spread evenly over the draft, kept where the program keeps them.
void keepCorrections(const std::string& folder, int count) {
  using namespace talvoren;
  JsonDocument document;
  const CorrectionStore store(correctionsFolderBeside(app::sharedState().settingsPath));
  CorrectedReading reading = readCorrectedDraft(folder, "", document, store);
  std::vector<SubtitleRow>& rows = reading.reading.rows;
  const std::size_t step = std::max<std::size_t>(1, rows.size() / static_cast<std::size_t>(count));
  for (std::size_t k = 0, made = 0; k < rows.size() && made < static_cast<std::size_t>(count);
       k += step, ++made) {
    SubtitleRow corrected = rows[k];
    corrected.text += "（改）";
    reading.kept[""].noteEdit(rows[k], corrected);
  }
  store.save(reading.identity, reading.kept);
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  using namespace talvoren;
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
  const int subtitles = argc > 1 ? std::atoi(argv[1]) : 10000;
  const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 7;
  const int corrections = argc > 3 ? std::max(0, std::atoi(argv[3])) : 0;
  gui::initialiseRunTime();
  app::createSharedState();
  if (!app::loadMainWindow()) return 1;

  const test::TempFolder drafts;
  const std::string draft = bench::generateSubtitleDraft(subtitles);
  drafts.writeFile("big/draft_content.json", draft);
  std::printf("draft: %d subtitles, %.1f MB, %d kept corrections\n", subtitles, draft.size() / 1e6,
              corrections);
  if (corrections > 0) keepCorrections(drafts.text() + "big", corrections);
  app::mainWindow().edit(app::kDraftFolderBox).setText(drafts.text());
  if (!app::loadDraftListWindow() || !test::waitForDraftListing()) return 1;
  const HWND list = app::draftListWindow()->reportList(app::kDraftList).handle();
  RECT row{};
  row.left = LVIR_LABEL;
  SendMessageW(list, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row));
  const POINT onRow{(row.left + row.right) / 2, (row.top + row.bottom) / 2};
  const HWND main = app::mainWindow().handle();
  const gui::ReportList& table = app::mainWindow().reportList(app::kSubtitleTable);

  std::vector<double> reads, shown, beyond;
  for (int round = 1; round <= rounds; ++round) {
    app::showRows({});
    RedrawWindow(main, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);

    LARGE_INTEGER start;
    QueryPerformanceCounter(&start);
    {
      JsonDocument document;
      const DraftReading reading = readDraftFolder(drafts.text() + "big", document);
      if (static_cast<int>(reading.rows.size()) != subtitles) return 1;
    }
    reads.push_back(millisecondsSince(start));

    QueryPerformanceCounter(&start);
    test::postDoubleClick(list, onRow);
    gui::processPendingEvents();
    // What the user waits for: the rows painted.
    RedrawWindow(main, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    shown.push_back(millisecondsSince(start));
    beyond.push_back(shown.back() - reads.back());
    std::printf(
        "round %d: reading the draft %.0f ms; double-click to painted table %.0f ms; "
        "table rows %d\n",
        round, reads.back(), shown.back(), table.rowCount());
    if (table.rowCount() != subtitles) return 1;
  }
  // The machine's speed drifts from round to round: the time beyond the reading is taken within
  // each round, and its median given.
  std::printf(
      "median of %d: reading %.0f ms, double-click to painted table %.0f ms, beyond "
      "reading the draft %.0f ms\n",
      rounds, median(reads), median(shown), median(beyond));
  // Rows that carry corrections no file holds would be asked about on closing.
  app::showRows({});
  PostMessageW(main, WM_CLOSE, 0, 0);
  gui::runMessageLoop();
  // What the bench kept is no user's.
  std::error_code ignored;
  std::filesystem::remove_all(std::filesystem::path(toUtf16(gui::runDirectory())) / L"corrections",
                              ignored);
  return gui::finishProgram(0);
}
