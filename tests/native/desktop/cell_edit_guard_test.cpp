/*
 * Checks CellEditGuard, which remembers the table cell last loaded into the editor and hands it
 * back as the write-back target until the table is refilled. Each case replays loads and refills
 * on a fresh guard through targetAfter, so only the order of those calls decides the answer. The
 * text held for the editor is checked apart, since a refill drops the target but keeps the text.
 */
#include "desktop/cell_edit_guard.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <vector>

namespace talvoren {

// Lets gtest show a TableCell in a failed expectation as {row, column}. gtest finds PrintTo by
// argument-dependent lookup, so it sits in TableCell's namespace and not in the anonymous one.
void PrintTo(const TableCell& cell, std::ostream* out) {
  *out << "{" << cell.row << ", " << cell.column << "}";
}

namespace {

// One thing that happens to the editor or the table: a load of the editor from a cell, or a
// refill of the table (no cell).
using Step = std::optional<TableCell>;
constexpr Step kRefill = std::nullopt;

Step load(int row, int column) {
  return TableCell{row, column};
}

// Feeds the steps in order to a new guard: a present cell becomes editorLoaded and an empty one
// tableRefilled. It returns what the guard would write back after the last step.
std::optional<TableCell> targetAfter(const std::vector<Step>& steps) {
  CellEditGuard guard;
  for (const Step& step : steps) {
    if (step) {
      guard.editorLoaded(*step);
    } else {
      guard.tableRefilled();
    }
  }
  return guard.writeBackTarget();
}

// A negative row or column leaves no target, even right after a good load. A row past the table's
// end still comes back as given, {7, 1}.
TEST(CellEditGuard, AWriteBackReachesOnlyTheCellLoadedSinceTheLastRefill) {
  const struct {
    const char* what;
    std::vector<Step> steps;
    std::optional<TableCell> target;
  } cases[] = {
      {"never loaded", {}, std::nullopt},
      {"refilled, never loaded", {kRefill}, std::nullopt},
      {"loaded", {load(3, 1)}, TableCell{3, 1}},
      {"time range loaded", {load(0, 0)}, TableCell{0, 0}},
      {"the latest load counts", {load(3, 1), load(5, 0)}, TableCell{5, 0}},
      {"loaded, then refilled", {load(3, 1), kRefill}, std::nullopt},
      {"loaded, refilled twice", {load(3, 1), kRefill, kRefill}, std::nullopt},
      {"refilled, then loaded", {kRefill, load(2, 1)}, TableCell{2, 1}},
      {"loaded again after a refill", {load(3, 1), kRefill, load(0, 0)}, TableCell{0, 0}},
      {"reloaded the same cell after a refill", {load(3, 1), kRefill, load(3, 1)}, TableCell{3, 1}},
      {"a row past the table's end: the table ignores it", {load(7, 1)}, TableCell{7, 1}},
      {"no row", {load(-1, 1)}, std::nullopt},
      {"two rows above the first", {load(-2, 0)}, std::nullopt},
      {"no column", {load(3, -1)}, std::nullopt},
      {"no cell after a good one", {load(3, 1), load(-1, 0)}, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(targetAfter(c.steps), c.target) << c.what;
}

// loadedText starts empty, and each load replaces the text of the one before.
TEST(CellEditGuard, TheTextToPutBackIsTheLatestLoadsAndOutlivesARefill) {
  CellEditGuard guard;
  EXPECT_EQ(guard.loadedText(), "");
  guard.editorLoaded({4, 1}, "第五句");
  guard.editorLoaded({2, 0}, "00:00:03,000 --> 00:00:04,500");
  EXPECT_EQ(guard.loadedText(), "00:00:03,000 --> 00:00:04,500");
  guard.tableRefilled();
  EXPECT_EQ(guard.writeBackTarget(), std::nullopt);
  EXPECT_EQ(guard.loadedText(), "00:00:03,000 --> 00:00:04,500")
      << "with no target it puts back nothing anywhere, whatever it holds";
}

TEST(CellEditGuard, AskingDoesNotUseUpTheTarget) {
  CellEditGuard guard;
  guard.editorLoaded({4, 1});
  EXPECT_EQ(guard.writeBackTarget(), (TableCell{4, 1}));
  EXPECT_EQ(guard.writeBackTarget(), (TableCell{4, 1})) << "an edit may be written back again";
}

}  // namespace
}  // namespace talvoren
