/*
 * Writes rows as a JSON object holding a list with one row object per line.
 */
#include <string>

#include "export/format_writers.h"
#include "json/json_writer.h"

namespace talvoren {

void appendJsonRows(std::span<const SubtitleRow> rows, std::string& out) {
  out += "{\"rows\":[";
  for (std::size_t k = 0; k < rows.size(); ++k) {
    const SubtitleRow& row = rows[k];
    // The comma goes before each row but the first; with no rows the output is {"rows":[]} and a
    // newline.
    out += k == 0 ? "\n" : ",\n";
    out += "{\"start\":" + std::to_string(row.start) + ",\"end\":" + std::to_string(row.end) +
           ",\"text\":";
    appendQuotedJson(row.text, out);
    out += ",\"track\":" + std::to_string(row.track) + ",\"kind\":";
    out += row.kind == RowKind::caption ? "\"caption\"}" : "\"text\"}";
  }
  out += rows.empty() ? "]}\n" : "\n]}\n";
}

}  // namespace talvoren
