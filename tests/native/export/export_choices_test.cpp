/*
 * Checks how ExportChoices select and arrange draft rows for export. chosenRows filters by text
 * selection and can merge rows of equal times on different tracks. exportParts splits rows into
 * one part per track, or a single part of track 0. The member functions give the source row
 * indices behind each output row and part. trackNumbers parses a typed list of tracks, and
 * partFileName names each part's file.
 */
#include "export/export_choices.h"

#include <gtest/gtest.h>

#include <vector>

#include "row_fixture.h"

namespace talvoren {
namespace {

using Strings = std::vector<std::string>;
constexpr RowKind kCaption = RowKind::caption;
constexpr RowKind kText = RowKind::text;

// The rows' fixture with the track and kind first, as the table below reads best.
SubtitleRow row(int64_t start, int64_t end, int track, RowKind kind, std::string text) {
  return test::rowAt(start, end, std::move(text), track, kind);
}

// Made by a call, not written out in a table: MinGW's GCC 12 takes a vector left to its braces in
// an array of cases for one that may be uninitialised.
ExportChoices choose(TextSelection texts, SameTimeTexts sameTime, std::vector<int> tracks = {}) {
  ExportChoices choices;
  choices.texts = texts;
  choices.sameTime = sameTime;
  choices.chosenTracks = std::move(tracks);
  return choices;
}

Strings texts(const std::vector<SubtitleRow>& rows) {
  Strings out;
  for (const SubtitleRow& r : rows) out.push_back(r.text);
  return out;
}

// A bilingual draft: Chinese on track 1, English on track 2, a title on 3, a watermark over all
// on track 4, and a text without a segment.
const std::vector<SubtitleRow> kRows = {
    row(0, 1000, 2, kCaption, "one"),     row(0, 1000, 1, kCaption, "一"),
    row(0, 5000, 4, kText, "@mark"),      row(500, 1500, 3, kText, "Title"),
    row(1000, 2000, 1, kCaption, "二"),   row(1000, 2000, 2, kCaption, "two"),
    row(1000, 2001, 2, kCaption, "late"), row(1000, 2000, 1, kCaption, "二again"),
    row(0, 0, 0, kCaption, "no segment"),
};

// Defaults keep every row in input order with its time range and track unchanged, as one part of
// track 0.
TEST(ExportChoices, DefaultsKeepEveryRowAsItIs) {
  const ExportChoices defaults;
  const std::vector<SubtitleRow> kept = chosenRows(kRows, defaults);
  ASSERT_EQ(texts(kept), texts(kRows));
  for (std::size_t k = 0; k < kRows.size(); ++k) {
    EXPECT_EQ(kept[k].timeRange, kRows[k].timeRange);
    EXPECT_EQ(kept[k].track, kRows[k].track);
  }
  const std::vector<ExportPart> parts = exportParts(kRows, defaults);
  ASSERT_EQ(parts.size(), 1u);
  EXPECT_EQ(parts[0].track, 0);
  EXPECT_EQ(texts(parts[0].rows), texts(kRows));
}

TEST(ExportChoices, WhichTextsAndSameTimeTexts) {
  const struct {
    const char* name;
    ExportChoices choices;
    Strings texts;
  } cases[] = {
      {"captions only",
       choose(TextSelection::captionsOnly, SameTimeTexts::separate),
       {"one", "一", "二", "two", "late", "二again", "no segment"}},
      {"chosen tracks, in any order",
       choose(TextSelection::chosenTracks, SameTimeTexts::separate, {3, 1}),
       {"一", "Title", "二", "二again"}},
      {"no track chosen", choose(TextSelection::chosenTracks, SameTimeTexts::separate), {}},
      {"merged: equal times on different tracks, lines in track order; never two of one track, "
       "never one without a track",
       choose(TextSelection::all, SameTimeTexts::merged),
       {"一\none", "@mark", "Title", "二\ntwo", "late", "二again", "no segment"}},
      {"merged captions only",
       choose(TextSelection::captionsOnly, SameTimeTexts::merged),
       {"一\none", "二\ntwo", "late", "二again", "no segment"}},
      {"merged, the chosen tracks only",
       choose(TextSelection::chosenTracks, SameTimeTexts::merged, {2, 4}),
       {"one", "@mark", "two", "late"}},
  };
  // Merging joins rows whose start and end are both equal, with their texts in track order, so
  // indices 1 and 0 give "一\none". "late" ends at 2001 and stays alone. "二again" has the time of
  // "二" but the same track, so it stays separate, and "no segment" on track 0 is never merged.
  // Chosen tracks keep row order, not list order.
  for (const auto& c : cases) EXPECT_EQ(texts(chosenRows(kRows, c.choices)), c.texts) << c.name;
}

TEST(ExportChoices, AMergedRowTakesTheFirstTrackAndIsACaptionOnlyWhenAllAre) {
  std::vector<SubtitleRow> rows = {row(0, 1000, 3, kText, "c"), row(0, 1000, 2, kCaption, "b")};
  rows[1].timedWords = {{"b", 0, 1000}};
  // The merged row takes the lowest track, 2, and is a text because one member is. It keeps the
  // shared times and drops word timings.
  const std::vector<SubtitleRow> merged = chosenRows(rows, {{}, {}, SameTimeTexts::merged});
  ASSERT_EQ(merged.size(), 1u);
  EXPECT_EQ(merged[0].text, "b\nc");
  EXPECT_EQ(merged[0].track, 2);
  EXPECT_EQ(merged[0].kind, kText);
  EXPECT_EQ(merged[0].start, 0);
  EXPECT_EQ(merged[0].end, 1000);
  EXPECT_EQ(merged[0].timeRange, "0-1000");
  EXPECT_TRUE(merged[0].timedWords.empty());
  // Alone, a row keeps its word timings.
  EXPECT_EQ(chosenRows({&rows[1], 1}, {{}, {}, SameTimeTexts::merged})[0].timedWords.size(), 1u);
}

TEST(ExportChoices, OneFilePerTextTrackThatKeepsARow) {
  // Tracks with a row get a part each, in ascending order. The trackless "no segment" lands in
  // none, which leaves four parts. Captions only leaves tracks 1 and 2, and empty rows give no
  // parts.
  const std::vector<ExportPart> parts = exportParts(kRows, {{}, {}, SameTimeTexts::byTrack});
  ASSERT_EQ(parts.size(), 4u);
  const struct {
    int track;
    Strings texts;
  } expected[] = {
      {1, {"一", "二", "二again"}}, {2, {"one", "two", "late"}}, {3, {"Title"}}, {4, {"@mark"}}};
  for (std::size_t k = 0; k < parts.size(); ++k) {
    EXPECT_EQ(parts[k].track, expected[k].track);
    EXPECT_EQ(texts(parts[k].rows), expected[k].texts) << parts[k].track;
  }
  const std::vector<ExportPart> captions =
      exportParts(kRows, {TextSelection::captionsOnly, {}, SameTimeTexts::byTrack});
  ASSERT_EQ(captions.size(), 2u);
  EXPECT_EQ(captions[1].track, 2);
  EXPECT_TRUE(exportParts({}, {{}, {}, SameTimeTexts::byTrack}).empty());
}

// The table and the save are made of the same members: each chosen row is its members' row.
TEST(ExportChoices, MembersAreTheSourceRowsOfEachChosenRow) {
  const ExportChoices merged = choose(TextSelection::all, SameTimeTexts::merged);
  // Each entry lists kRows indices, so {1, 0} is "一" then "one". rowOfMembers rebuilds the same
  // text that chosenRows gives.
  const std::vector<RowMembers> members = chosenRowMembers(kRows, merged);
  const std::vector<RowMembers> expected = {{1, 0}, {2}, {3}, {4, 5}, {6}, {7}, {8}};
  EXPECT_EQ(members, expected) << "lines in track order";
  const std::vector<SubtitleRow> rows = chosenRows(kRows, merged);
  ASSERT_EQ(rows.size(), members.size());
  for (std::size_t k = 0; k < rows.size(); ++k) {
    EXPECT_EQ(rowOfMembers(kRows, members[k]).text, rows[k].text);
  }
  const std::vector<RowMembers> captions =
      chosenRowMembers(kRows, choose(TextSelection::captionsOnly, SameTimeTexts::separate));
  EXPECT_EQ(captions, (std::vector<RowMembers>{{0}, {1}, {4}, {5}, {6}, {7}, {8}}));
}

TEST(ExportChoices, PartMembersAreTheFilesOneAfterTheOther) {
  // The indices of every part, joined in part order: track 1 is 1, 4, 7, then track 2 is 0, 5, 6,
  // then 3 and 2. Row 8 has no track and is absent.
  const std::vector<std::size_t> byTrack =
      exportPartMembers(kRows, choose(TextSelection::all, SameTimeTexts::byTrack));
  EXPECT_EQ(byTrack, (std::vector<std::size_t>{1, 4, 7, 0, 5, 6, 3, 2}));
  EXPECT_EQ(
      exportPartMembers(kRows, choose(TextSelection::chosenTracks, SameTimeTexts::separate, {3})),
      std::vector<std::size_t>{3});
}

TEST(ExportChoices, TrackNumberLists) {
  const struct {
    const char* list;
    std::optional<std::vector<int>> tracks;
  } cases[] = {
      {"1", std::vector<int>{1}},
      {"1,3", std::vector<int>{1, 3}},
      {"12,2,12", std::vector<int>{12, 2, 12}},
      {"1000000", std::vector<int>{1000000}},
      {"", std::nullopt},
      {"0", std::nullopt},
      {"-1", std::nullopt},
      {"+1", std::nullopt},
      {"1,", std::nullopt},
      {",1", std::nullopt},
      {"1, 3", std::nullopt},
      {"1000001", std::nullopt},
      {"99999999999", std::nullopt},
      {"a", std::nullopt},
  };
  // Positive whole numbers up to 1000000, joined by bare commas, are kept in order with repeats.
  // An empty list, zero, a sign, a space, an empty item, a larger number or a letter gives
  // nullopt.
  for (const auto& c : cases) EXPECT_EQ(trackNumbers(c.list), c.tracks) << c.list;
}

TEST(ExportChoices, PartFileNames) {
  // Track 0 gives the base name with the extension; any other track inserts ".trackN" before it.
  EXPECT_EQ(partFileName("Demo", 0, ".srt"), "Demo.srt");
  EXPECT_EQ(partFileName("Demo", 3, ".vtt"), "Demo.track3.vtt");
  EXPECT_EQ(partFileName("草稿 1", 12, ".txt"), "草稿 1.track12.txt");
}

}  // namespace
}  // namespace talvoren
