/*
 * Checks how tableRowMembers turns source subtitle rows into table rows under the export choices,
 * how tableCellText and tableCellLines fill a row's cells, and how writeTableCell sends a typed
 * cell back to the source rows. A shown row is a RowMembers list of indices into the source
 * vector, so every read and write goes through the source rows, and an edit stays after the
 * choices change. Column 0 holds the time range, 1 the text, 2 the track and 3, in every case
 * here, nothing.
 */
#include "desktop/table_rows.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "../export/row_fixture.h"

namespace talvoren {
namespace {

using Strings = std::vector<std::string>;

// Only the text selection and the same-time rule are set; every other choice keeps its default.
ExportChoices choose(TextSelection texts, SameTimeTexts sameTime) {
  ExportChoices choices;
  choices.texts = texts;
  choices.sameTime = sameTime;
  return choices;
}

// English on track 2 before its Chinese on track 1, a watermark on track 3 over both, a title
// without a track.
std::vector<SubtitleRow> source() {
  // A row built without a kind counts as a caption: the captions-only case below keeps exactly
  // those four. Track 0 shows as an empty track cell.
  return {
      test::rowAt(0, 1000, "one", 2),
      test::rowAt(0, 1000, "一", 1),
      test::rowAt(0, 2000, "@mark", 3, RowKind::text),
      test::rowAt(1000, 2000, "two", 2),
      test::rowAt(1000, 2000, "二", 1),
      test::rowAt(0, 0, "title", 0, RowKind::text),
  };
}

// One column's cells, one cell per shown table row, in the order tableRowMembers returns them.
Strings column(const std::vector<SubtitleRow>& rows, const ExportChoices& choices, int index) {
  Strings cells;
  for (const RowMembers& members : tableRowMembers(rows, choices)) {
    cells.push_back(tableCellText(rows, members, index));
  }
  return cells;
}

// Merged, rows sharing both start and end join in track order with " / ", and their tracks join
// with "+". The watermark spans 0-2000, so it shares no cue and stays alone. By track, rows go
// track by track in ascending order, each track's rows in source order.
TEST(TableRows, TheTableShowsWhatTheChoicesKeep) {
  const std::vector<SubtitleRow> rows = source();
  const struct {
    const char* name;
    ExportChoices choices;
    Strings texts;
    Strings tracks;
  } cases[] = {
      {"defaults: every row as it is",
       {},
       {"one", "一", "@mark", "two", "二", "title"},
       {"2", "1", "3", "2", "1", ""}},
      {"captions only",
       choose(TextSelection::captionsOnly, SameTimeTexts::separate),
       {"one", "一", "two", "二"},
       {"2", "1", "2", "1"}},
      {"merged: one row, its lines in track order",
       choose(TextSelection::all, SameTimeTexts::merged),
       {"一 / one", "@mark", "二 / two", "title"},
       {"1+2", "3", "1+2", ""}},
      {"by track: the files' rows one after the other, none without a track",
       choose(TextSelection::all, SameTimeTexts::byTrack),
       {"一", "二", "one", "two", "@mark"},
       {"1", "1", "2", "2", "3"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(column(rows, c.choices, 1), c.texts) << c.name;
    EXPECT_EQ(column(rows, c.choices, 2), c.tracks) << c.name;
  }
  // A merged row shows its members' common range; the title's empty cue still gives 0-0.
  EXPECT_EQ(column(rows, choose(TextSelection::all, SameTimeTexts::merged), 0),
            (Strings{"0-1000", "0-2000", "1000-2000", "0-0"}));
  EXPECT_EQ(column(rows, {}, 3), Strings(6, ""));
}

// Merged, a row is as tall as two lines and its text cell holds the lines its cue is saved with.
TEST(TableRows, MergedRowsShowTheirCuesLinesOneUnderTheOther) {
  const struct {
    SameTimeTexts sameTime;
    int lines;
  } heights[] = {
      {SameTimeTexts::separate, 1}, {SameTimeTexts::merged, 2}, {SameTimeTexts::byTrack, 1}};
  for (const auto& h : heights) {
    // Only the merged rule makes rows two lines tall; the text selection does not change it.
    EXPECT_EQ(tableRowLines(choose(TextSelection::all, h.sameTime)), h.lines);
  }
  EXPECT_EQ(tableRowLines(choose(TextSelection::captionsOnly, SameTimeTexts::merged)), 2);

  std::vector<SubtitleRow> rows = source();
  // A third row at 0-1000, on track 4 and holding a line break, gives the first merged row three
  // members for a two-line row.
  rows.push_back(test::rowAt(0, 1000, "uno\ndos", 4));
  const ExportChoices merged = choose(TextSelection::all, SameTimeTexts::merged);
  const std::vector<RowMembers> shown = tableRowMembers(rows, merged);
  ASSERT_EQ(shown.size(), 4u);
  EXPECT_EQ(tableCellLines(rows, shown[0], 1, 2), (Strings{"一", "one", "uno\ndos"}))
      << "one line per track: a text's own line break is marked, never a line of its own";
  EXPECT_EQ(tableCellLines(rows, shown[1], 1, 2), Strings{"@mark"});
  // Time, track and the empty column each give a single line; the track line lists all three
  // members.
  EXPECT_EQ(tableCellLines(rows, shown[0], 0, 2), Strings{"0-1000"});
  EXPECT_EQ(tableCellLines(rows, shown[0], 2, 2), Strings{"1+2+4"});
  EXPECT_EQ(tableCellLines(rows, shown[0], 3, 2), Strings{""});
}

// A text alone takes its lines where the row is tall enough for all of them; otherwise it stays
// one line, where its breaks are marked.
TEST(TableRows, AnUnmergedTextShowsItsLinesWhereTheyFit) {
  const std::vector<SubtitleRow> rows = {test::rowAt(0, 1000, "community\nGlobal presence", 1),
                                         test::rowAt(1000, 2000, "a\nb\nc", 1)};
  const RowMembers first = {0};
  const RowMembers second = {1};
  // A text's breaks become separate lines only when the height reaches its line count: two lines
  // fit height 2, while three need height 3.
  EXPECT_EQ(tableCellLines(rows, first, 1, 1), Strings{"community\nGlobal presence"});
  EXPECT_EQ(tableCellLines(rows, first, 1, 2), (Strings{"community", "Global presence"}));
  EXPECT_EQ(tableCellLines(rows, second, 1, 2), Strings{"a\nb\nc"});
  EXPECT_EQ(tableCellLines(rows, second, 1, 3), (Strings{"a", "b", "c"}));
}

// The table's merged row after an edit, and its members' texts.
struct MergedEdit {
  const char* name;
  Strings members;  // the texts before
  const char* typed;
  Strings written;              // the members' texts after
  const char* shown = nullptr;  // the row's text after, when it is not as typed
};

TEST(TableRows, AnEditOfAMergedRowGoesBackToItsMembers) {
  // Pieces split on " / " go to the members in order. A member whose old text held separators
  // takes one extra piece for each, so "a / b" takes "A / B". When the pieces run out, the emptied
  // member makes the read-back end in a bare separator.
  const MergedEdit cases[] = {
      {"each line to its member", {"一", "one"}, "壹 / One", {"壹", "One"}},
      {"three members", {"一", "one", "uno"}, "1 / 2 / 3", {"1", "2", "3"}},
      {"a member's own separators stay its own", {"a / b", "c"}, "A / B / C", {"A / B", "C"}},
      {"an empty line stays a line", {"", "one"}, " / One", {"", "One"}},
      {"more pieces: the last member takes the rest",
       {"一", "one"},
       "壹 / One / more",
       {"壹", "One / more"}},
      {"fewer pieces: a member left over is emptied", {"一", "one"}, "壹", {"壹", ""}, "壹 / "},
      {"line breaks are no separators", {"一", "one"}, "壹\n贰 / One", {"壹\n贰", "One"}},
  };
  for (const MergedEdit& c : cases) {
    std::vector<SubtitleRow> rows;
    RowMembers members;
    // One member per track at the same cue, so together they form one merged row over indices 0 to
    // n-1.
    for (std::size_t k = 0; k < c.members.size(); ++k) {
      rows.push_back(test::rowAt(0, 1000, c.members[k], static_cast<int>(k) + 1));
      members.push_back(k);
    }
    writeTableCell(rows, members, 1, c.typed);
    Strings written;
    for (const SubtitleRow& row : rows) written.push_back(row.text);
    EXPECT_EQ(written, c.written) << c.name;
    EXPECT_EQ(tableCellText(rows, members, 1), c.shown ? c.shown : c.typed) << c.name;
  }
}

TEST(TableRows, EditsReachTheSourceRowsAndOutliveAChangeOfChoices) {
  std::vector<SubtitleRow> rows = source();
  const ExportChoices merged = choose(TextSelection::all, SameTimeTexts::merged);
  const std::vector<RowMembers> shown = tableRowMembers(rows, merged);
  // shown is the 0-1000 merged row, @mark, the 1000-2000 merged row, then title: this puts 贰 into
  // the track-1 row 二 and Two into the track-2 row two.
  writeTableCell(rows, shown[2], 1, "贰 / Two");
  // A time typed into a merged row reaches both of its members, as the checks under the default
  // choices show.
  writeTableCell(rows, shown[0], 0, "00:00:00,000 --> 00:00:01,001");
  writeTableCell(rows, shown[1], 2, "9");  // the track takes no edit
  EXPECT_EQ(column(rows, {}, 1), (Strings{"one", "一", "@mark", "Two", "贰", "title"}));
  EXPECT_EQ(column(rows, {}, 0)[0], "00:00:00,000 --> 00:00:01,001");
  EXPECT_EQ(column(rows, {}, 0)[1], "00:00:00,000 --> 00:00:01,001");
  EXPECT_EQ(column(rows, {}, 2), (Strings{"2", "1", "3", "2", "1", ""}));
  writeTableCell(rows, {5}, 1, "标题");
  EXPECT_EQ(rows[5].text, "标题");
}

}  // namespace
}  // namespace talvoren
