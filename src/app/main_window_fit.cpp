#include <windows.h>

#include <algorithm>
#include <optional>
#include <string>

#include "app/control_names.h"
#include "app/main_window.h"
#include "app/shared_state.h"
#include "desktop/display_scale.h"
#include "desktop/window_place.h"
#include "settings/settings.h"

namespace talvoren::app {
namespace {

// The widest texts the time and track columns show, their titles among them.
constexpr char kWidestTimeRange[] = "00:00:00,000 --> 00:00:00,000";
constexpr char kTrackTitle[] = "轨道";
constexpr char kWidestTrack[] = "99";
// A status part's text stands inside the part's border and the gap to the next part.
constexpr int kPartMargins = 12;
// The track column's width in the table, and the narrowest a column is taken back as, in 96-DPI
// pixels.
constexpr int kTrackColumnWidth = 50;
constexpr int kNarrowestColumn = 16;

// The width the user last gave the column, where there is one, else as wide as its widest text.
// The text column takes the rest (it fills the table), so that no horizontal scroll bar shows.
void fitColumn(gui::ReportList& table, int column, SettingKey setting, int fitted, int dpi) {
  const std::string& settingsPath = sharedStateExists() ? sharedState().settingsPath : "";
  RECT client{};
  GetClientRect(table.handle(), &client);
  const std::optional<int> chosen =
      settingsPath.empty() ? std::nullopt
                           : restoredColumnWidth(readStoredSetting(settingsPath, setting), dpi,
                                                 scaled(kNarrowestColumn, dpi),
                                                 std::max<int>(fitted, client.right / 2));
  table.setColumnWidth(column, chosen.value_or(fitted));
}

void fitColumns(gui::ReportList& table, int dpi) {
  const int margins = scaled(gui::kCellMargins, dpi);
  fitColumn(table, kTimeColumn, kTimeColumnSetting, table.textWidth(kWidestTimeRange) + margins,
            dpi);
  const int track = std::max(table.textWidth(kTrackTitle), table.textWidth(kWidestTrack));
  fitColumn(table, kTrackColumn, kTrackColumnSetting,
            std::max(track + margins, scaled(kTrackColumnWidth, dpi)), dpi);
}

// Parts 1 and 2 as wide as their texts, part 0 the rest of the window's width.
void fitStatusParts(gui::StatusBar& bar, int dpi) {
  RECT client{};
  GetClientRect(bar.handle(), &client);
  const int version = bar.textWidth(bar.partText(1)) + scaled(kPartMargins, dpi);
  const int credit = bar.textWidth(bar.partText(2)) + scaled(kPartMargins, dpi);
  bar.setParts({client.right - version - credit, version, credit});
}

}  // namespace

void fitToTheirTexts() {
  gui::Form& main = mainWindow();
  fitColumns(main.reportList(kSubtitleTable), main.dpi());
  fitStatusParts(main.statusBar(kStatusBar), main.dpi());
}

void fitToTheWindow() {
  gui::Form& main = mainWindow();
  fitStatusParts(main.statusBar(kStatusBar), main.dpi());
}

}  // namespace talvoren::app
