#include "export/cue_times.h"
#include "export/format_writers.h"

namespace talvoren {

std::vector<std::string_view> textLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t from = 0;
  for (;;) {
    const std::size_t at = text.find_first_of("\r\n", from);
    if (at == std::string_view::npos) break;
    lines.push_back(text.substr(from, at - from));
    from = at + (text.compare(at, 2, "\r\n") == 0 ? 2 : 1);
  }
  lines.push_back(text.substr(from));
  return lines;
}

void appendWebVtt(std::span<const SubtitleRow> rows, std::string& out) {
  out += "WEBVTT\n";
  for (const SubtitleRow& row : rows) {
    out += '\n';
    appendWebVttTime(out, row.start);
    out += " --> ";
    appendWebVttTime(out, row.end);
    out += '\n';
    for (const std::string_view line : textLines(row.text)) {
      if (line.empty()) continue;
      for (const char c : line) {
        if (c == '&') {
          out += "&amp;";
        } else if (c == '<') {
          out += "&lt;";
        } else if (c == '>') {
          out += "&gt;";
        } else {
          out += c;
        }
      }
      out += '\n';
    }
  }
}

}  // namespace talvoren
