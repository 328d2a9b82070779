/*
 * Maps source rows to table rows and cells, and writes cell edits back. A table row is a list of
 * source indices. Its text cell joins the members' texts with kMergedLineSeparator, and an edit of
 * that text is split again at the separator so each member gets back its own pieces. Drawing uses
 * tableCellLines; editing uses tableCellText and writeTableCell on the same member lists.
 */
#include "desktop/table_rows.h"

#include <algorithm>

namespace talvoren {
namespace {

std::vector<std::string_view> piecesOf(std::string_view text,
                                       std::string_view separator = kMergedLineSeparator) {
  std::vector<std::string_view> pieces;
  // n separators yield n + 1 pieces; a text without one, even an empty text, is a single piece.
  for (std::size_t at; (at = text.find(separator)) != std::string_view::npos;) {
    pieces.push_back(text.substr(0, at));
    text.remove_prefix(at + separator.size());
  }
  pieces.push_back(text);
  return pieces;
}

std::string joinedPieces(std::span<const std::string_view> pieces) {
  std::string text;
  for (std::size_t k = 0; k < pieces.size(); ++k) {
    if (k > 0) text += kMergedLineSeparator;
    text += pieces[k];
  }
  return text;
}

void writeMergedText(std::vector<SubtitleRow>& source, const RowMembers& members,
                     std::string_view text) {
  const std::vector<std::string_view> pieces = piecesOf(text);
  std::size_t next = 0;
  for (std::size_t k = 0; k < members.size(); ++k) {
    std::string& memberText = source[members[k]].text;
    const bool last = k + 1 == members.size();
    // own is read from the member's text before it is overwritten. Example: members "a", "b / c",
    // "d" with "A / B" typed give "A", then "B" (one of the two pieces it held), and the last
    // member an empty text.
    const std::size_t own = last ? pieces.size() : piecesOf(memberText).size();
    const std::size_t taken = std::min(own, pieces.size() - next);
    memberText = joinedPieces(std::span(pieces).subspan(next, taken));
    next += taken;
  }
}

}  // namespace

std::vector<RowMembers> tableRowMembers(std::span<const SubtitleRow> source,
                                        const ExportChoices& choices) {
  // Only the one-file-per-track choice lists rows differently: every index exportPartMembers gives
  // becomes a row of its own.
  if (choices.sameTime != SameTimeTexts::byTrack) return chosenRowMembers(source, choices);
  std::vector<RowMembers> members;
  for (const std::size_t index : exportPartMembers(source, choices)) members.push_back({index});
  return members;
}

std::string tableCellText(std::span<const SubtitleRow> source, const RowMembers& members,
                          int column) {
  std::string text;
  if (column == 0) return source[members.front()].timeRange;
  if (column != 1 && column != 2) return text;
  for (std::size_t k = 0; k < members.size(); ++k) {
    const SubtitleRow& row = source[members[k]];
    if (column == 1) {
      if (k > 0) text += kMergedLineSeparator;
      text += row.text;
    } else if (row.track != 0) {
      if (k > 0) text += '+';
      text += std::to_string(row.track);
    }
  }
  return text;
}

int tableRowLines(const ExportChoices& choices) {
  return choices.sameTime == SameTimeTexts::merged ? 2 : 1;
}

std::vector<std::string> tableCellLines(std::span<const SubtitleRow> source,
                                        const RowMembers& members, int column, int linesPerRow) {
  if (column != 1) return {tableCellText(source, members, column)};
  std::vector<std::string> lines;
  if (members.size() == 1) {
    const std::string& text = source[members.front()].text;
    const auto pieces = piecesOf(text, "\n");
    // A text with more lines than the row holds, such as three lines in a two-line row, stays
    // whole on one line instead of being cut.
    if (std::ssize(pieces) > linesPerRow) return {text};
    for (const std::string_view line : pieces) lines.emplace_back(line);
    return lines;
  }
  // Merged members take a line each, however many lines the row is tall.
  for (const std::size_t member : members) lines.push_back(source[member].text);
  return lines;
}

void writeTableCell(std::vector<SubtitleRow>& source, const RowMembers& members, int column,
                    std::string_view text) {
  if (column == 0) {
    for (const std::size_t member : members) source[member].timeRange = text;
  } else if (column == 1) {
    if (members.size() == 1) {
      source[members.front()].text = text;
    } else {
      writeMergedText(source, members, text);
    }
  }
}

}  // namespace talvoren
