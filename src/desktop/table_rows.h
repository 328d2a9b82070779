#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "drafts/subtitle_row.h"
#include "export/export_choices.h"

namespace talvoren {

// The subtitle table shows what a save writes: the rows the import produced (the source, with the
// user's edits) through the save choices. Each table row is made of source rows, its members: one,
// or for a merged row one per line in track order.

// The table's rows: chosenRowMembers; with one file per text track the rows of every file one
// after the other, each alone.
std::vector<RowMembers> tableRowMembers(std::span<const SubtitleRow> source,
                                        const ExportChoices& choices);

// Between the lines of a merged row in its text cell's text, as the cell editor shows them on one
// line (the table draws them one under the other, see tableCellLines).
inline constexpr std::string_view kMergedLineSeparator = " / ";

// Column 0 the time range, 1 the text (a merged row's lines parted by kMergedLineSeparator), 2 the
// text track ("" for none, a merged row's tracks parted by "+"); "" for any other column.
std::string tableCellText(std::span<const SubtitleRow> source, const RowMembers& members,
                          int column);

// How many lines of its font each table row is tall: two while same-time texts are merged, so
// that a bilingual pair reads as one cue of two lines; one, the list's own rows, otherwise.
int tableRowLines(const ExportChoices& choices);

// A cell's lines, one under the other in a row `linesPerRow` lines tall. A merged row's members
// take a line each, so that a member's own line break, which the line shows as a mark, never
// looks like another member. A text alone takes a line for each of its lines where they fit, and
// otherwise one line that marks its breaks. Any other column is its one text, as tableCellText.
std::vector<std::string> tableCellLines(std::span<const SubtitleRow> source,
                                        const RowMembers& members, int column, int linesPerRow);

// An edit of a table cell written into its members. The time range goes to every member. A
// merged row's text is cut at its separators and each member takes as many pieces as its own
// text shows: every piece goes back where it came from while their number is unchanged. Otherwise
// nothing typed is lost: the last member takes every piece left over, and a member left without
// one gets an empty text. Other columns take no edit.
void writeTableCell(std::vector<SubtitleRow>& source, const RowMembers& members, int column,
                    std::string_view text);

}  // namespace talvoren
