#include <windows.h>

#include "app/control_names.h"
#include "app/main_window.h"
#include "desktop/display_scale.h"

namespace talvoren::app {
namespace {

// The widest text the time column shows.
constexpr char kWidestTimeRange[] = "00:00:00,000 --> 00:00:00,000";
// A status part's text stands inside the part's border and the gap to the next part.
constexpr int kPartMargins = 12;

// The time column as wide as its widest text; the text column gives up what it takes, so that
// every column still fits the table without a horizontal scroll bar.
void fitTimeColumn(gui::ReportList& table, int dpi) {
  const int both = table.columnWidth(0) + table.columnWidth(1);
  const int time = table.textWidth(kWidestTimeRange) + scaled(gui::kCellMargins, dpi);
  table.setColumnWidth(0, time);
  table.setColumnWidth(1, both - time);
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
  fitTimeColumn(main.reportList(kSubtitleTable), main.dpi());
  fitStatusParts(main.statusBar(kStatusBar), main.dpi());
}

}  // namespace talvoren::app
