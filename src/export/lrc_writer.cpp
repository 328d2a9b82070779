#include "export/cue_times.h"
#include "export/format_writers.h"

namespace talvoren {

void appendLrc(std::span<const SubtitleRow> rows, std::string& out) {
  for (const SubtitleRow& row : rows) {
    out += '[';
    appendLrcTime(out, row.start);
    out += ']';
    const std::vector<std::string_view> lines = textLines(row.text);
    for (std::size_t k = 0; k < lines.size(); ++k) {
      if (k > 0) out += " / ";
      out += lines[k];
    }
    out += "\r\n";
  }
}

}  // namespace talvoren
