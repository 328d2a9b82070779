/*
 * Checks trackSummaries: one summary per track number, in ascending track order, with the rows of
 * track 0 last. Each summary counts its rows by kind and shows the first words of the track's
 * first row in table order.
 */
#include "export/track_summary.h"

#include <gtest/gtest.h>

#include <vector>

#include "row_fixture.h"

namespace talvoren {
namespace {

using test::rowAt;

TEST(TrackSummaries, EachTrackInOrderThenTheRowsWithout) {
  std::string forty;  // as many characters as are shown, of three bytes each
  for (int k = 0; k < 40; ++k) forty += "字";
  const std::vector<SubtitleRow> rows = {
      rowAt(0, 1, "标题\nsecond line", 3, RowKind::text),
      rowAt(0, 1, "一", 1),
      rowAt(1, 2, "二", 1),
      rowAt(1, 2, "title on one", 1, RowKind::text),
      rowAt(0, 0, "nowhere", 0, RowKind::caption),
      rowAt(2, 3, std::string(45, 'x'), 2),
      rowAt(2, 3, forty, 4),
  };
  const std::vector<TrackSummary> summaries = trackSummaries(rows);
  ASSERT_EQ(summaries.size(), 5u);
  const struct {
    int track;
    std::size_t rows, captions, texts;
    std::string firstWords;
  } expected[] = {
      {1, 3, 2, 1, "一"},
      {2, 1, 1, 0, std::string(40, 'x') + "…"},
      {3, 1, 0, 1, "标题 second line"},
      {4, 1, 1, 0, forty},
      {0, 1, 1, 0, "nowhere"},
  };
  for (std::size_t k = 0; k < summaries.size(); ++k) {
    EXPECT_EQ(summaries[k].track, expected[k].track) << k;
    EXPECT_EQ(summaries[k].rows, expected[k].rows) << k;
    EXPECT_EQ(summaries[k].captions, expected[k].captions) << k;
    EXPECT_EQ(summaries[k].texts, expected[k].texts) << k;
    EXPECT_EQ(summaries[k].firstWords, expected[k].firstWords) << k;
  }
  // An empty table gives no summaries.
  EXPECT_TRUE(trackSummaries({}).empty());
}

}  // namespace
}  // namespace talvoren
