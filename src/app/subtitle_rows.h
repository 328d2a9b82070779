#pragma once

#include <string>
#include <vector>

#include "drafts/subtitle_row.h"

namespace talvoren::app {

// The rows the import produced are the data; the subtitle table is a view of them that asks for
// the texts it paints. A cell edit writes into them, and every save builds its bytes from them.

// Replaces every row, and the table shows the new ones from the top.
void showRows(std::vector<SubtitleRow> rows);
const std::vector<SubtitleRow>& shownRows();

// Column 0 is the time range, column 1 the text; a cell no row has reads as "" and takes no
// write.
std::string rowCell(int row, int column);
void writeCell(int row, int column, std::string text);

}  // namespace talvoren::app
