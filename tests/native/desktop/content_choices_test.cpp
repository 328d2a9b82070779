#include "desktop/content_choices.h"

#include <gtest/gtest.h>

namespace talvoren {
namespace {

TEST(ContentChoices, TheControlsMakeTheChoices) {
  EXPECT_EQ(exportChoicesOf(0, "", 0), ExportChoices());
  EXPECT_EQ(exportChoicesOf(-1, "1,2", -1), ExportChoices()) << "nothing selected: the defaults";
  EXPECT_EQ(exportChoicesOf(0, "1,2", 0), ExportChoices()) << "the box counts for chosen tracks";
  const ExportChoices captions = exportChoicesOf(1, "", 1);
  EXPECT_EQ(captions.texts, TextSelection::captionsOnly);
  EXPECT_EQ(captions.sameTime, SameTimeTexts::merged);
  const ExportChoices tracks = exportChoicesOf(2, "3,1", 2);
  EXPECT_EQ(tracks.texts, TextSelection::chosenTracks);
  EXPECT_EQ(tracks.chosenTracks, (std::vector<int>{3, 1}));
  EXPECT_EQ(tracks.sameTime, SameTimeTexts::byTrack);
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
  for (const auto& c : choices) EXPECT_EQ(storedChoice(c.stored, 3), c.item) << c.stored;
  const struct {
    const char* stored;
    const char* box;
  } lists[] = {{"", ""}, {"1", "1"}, {"1,3", "1,3"}, {"0", ""}, {"1,", ""}, {"a", ""}};
  for (const auto& c : lists) EXPECT_EQ(storedTrackList(c.stored), c.box) << c.stored;
}

}  // namespace
}  // namespace talvoren
