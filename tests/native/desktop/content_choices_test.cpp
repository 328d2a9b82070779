#include "desktop/content_choices.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace talvoren {
namespace {

TEST(ContentChoices, TheControlsMakeTheChoices) {
  EXPECT_EQ(exportChoicesOf(0, "", 0), ExportChoices());
  // Item -1 (no selection) and item 0 both give the default choices.
  EXPECT_EQ(exportChoicesOf(-1, "1,2", -1), ExportChoices()) << "nothing selected: the defaults";
  EXPECT_EQ(exportChoicesOf(0, "1,2", 0), ExportChoices()) << "the box counts for chosen tracks";
  const ExportChoices captions = exportChoicesOf(1, "", 1);
  EXPECT_EQ(captions.texts, TextSelection::captionsOnly);
  EXPECT_EQ(captions.sameTime, SameTimeTexts::merged);
  const ExportChoices tracks = exportChoicesOf(2, "3,1", 2);
  EXPECT_EQ(tracks.texts, TextSelection::chosenTracks);
  EXPECT_EQ(tracks.chosenTracks, (std::vector<int>{3, 1}));
  EXPECT_EQ(tracks.sameTime, SameTimeTexts::byTrack);
  // A box that does not parse still selects chosen tracks, but with no track numbers in it.
  const ExportChoices unreadable = exportChoicesOf(2, "1,x", 0);
  EXPECT_EQ(unreadable.texts, TextSelection::chosenTracks);
  EXPECT_TRUE(unreadable.chosenTracks.empty()) << "no track chosen";
}

TEST(ContentChoices, BadStoredValuesFallBackToTheDefaults) {
  const struct {
    const char* stored;
    int item;
  } choices[] = {{"0", 0}, {"1", 1},  {"2", 2},  {"3", 0},   {"-1", 0},
                 {"", 0},  {"1x", 0}, {" 1", 0}, {"abc", 0}, {"99999999999", 0}};
  // Only plain decimal digits naming an item below the count are taken. "3" with 3 items, a sign,
  // a blank, a trailing letter or a number too large for int all give item 0.
  for (const auto& c : choices) EXPECT_EQ(storedChoice(c.stored, 3), c.item) << c.stored;
  const struct {
    const char* stored;
    const char* box;
  } lists[] = {{"", ""}, {"1", "1"}, {"1,3", "1,3"}, {"0", ""}, {"1,", ""}, {"a", ""}};
  // A stored list comes back as typed only if it parses as track numbers. "0" and a trailing comma
  // leave the box empty.
  for (const auto& c : lists) EXPECT_EQ(storedTrackList(c.stored), c.box) << c.stored;
}

TEST(TrackBoxNumbers, BlanksAroundEachNumberAndTheFullWidthCommaAreTaken) {
  const struct {
    const char* box;
    std::optional<std::vector<int>> tracks;
  } cases[] = {
      {"1,3", std::vector<int>{1, 3}},
      {"1, 3", std::vector<int>{1, 3}},
      {" 2 ", std::vector<int>{2}},
      {"\t1 ,\t3\t", std::vector<int>{1, 3}},
      {"1\uFF0C3", std::vector<int>{1, 3}},
      {"\u30002\u3000", std::vector<int>{2}},
      {"1 2", std::nullopt},  // blanks between digits part no numbers
      {"", std::nullopt},
      {" ", std::nullopt},
      {"1,,3", std::nullopt},
      {"1,", std::nullopt},
      {"x", std::nullopt},
      {"0", std::nullopt},
  };
  // Commas split the numbers, whether ASCII or U+FF0C, and tabs, spaces and U+3000 around each
  // number are dropped. An empty part, a zero or a non-digit makes the whole box unreadable.
  for (const auto& c : cases) EXPECT_EQ(trackBoxNumbers(c.box), c.tracks) << c.box;
  EXPECT_EQ(exportChoicesOf(2, " 1, 3 ", 0).chosenTracks, (std::vector<int>{1, 3}));
  EXPECT_EQ(storedTrackList("1, 3"), "1, 3") << "kept at the next start";
}

TEST(TrackBoxProblem, SaysWhatIsWrongForTheShownDraft) {
  const auto row = [](int track) {
    SubtitleRow made;
    made.track = track;
    return made;
  };
  // The track count is the highest track number among the rows: here 5, from {1, 5, 3, 0}. A row
  // on track 0 adds none, so {row(0)} counts 0.
  const std::vector<SubtitleRow> fiveTracks = {row(1), row(5), row(3), row(0)};
  const struct {
    const char* box;
    std::vector<SubtitleRow> rows;
    std::optional<std::string> problem;
  } cases[] = {
      {"1,5", fiveTracks, std::nullopt},
      {" 5 ", fiveTracks, std::nullopt},
      {"2", fiveTracks, std::nullopt},  // a track within the count, whether or not it has rows
      {"99", fiveTracks, "本草稿有 5 个文字轨道，没有轨道 99"},
      {"1, 6, 99", fiveTracks, "本草稿有 5 个文字轨道，没有轨道 6"},
      {"1", {row(0)}, "本草稿有 0 个文字轨道，没有轨道 1"},
      {"abc", fiveTracks, "轨道号无效"},
      {"", fiveTracks, "轨道号无效"},
      {"1;3", {}, "轨道号无效"},
      {"99", {}, std::nullopt},  // no draft shown: nothing to count
  };
  // Only the first number past the count is named, so "1, 6, 99" names 6. An unparseable box is
  // reported even when no rows are shown.
  for (const auto& c : cases) EXPECT_EQ(trackBoxProblem(c.box, c.rows), c.problem) << c.box;
}

}  // namespace
}  // namespace talvoren
