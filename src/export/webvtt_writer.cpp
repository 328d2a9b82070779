/*
 * Writes rows as WebVTT: the header, then for each row a blank line, its timing line, and its
 * lines as withoutControls returns them, with &, < and > escaped.
 */
#include "export/cue_times.h"
#include "export/cue_words.h"
#include "export/format_writers.h"

namespace talvoren {

void appendWebVtt(std::span<const SubtitleRow> rows, std::string& out) {
  out += "WEBVTT\n";
  for (const SubtitleRow& row : rows) {
    out += '\n';
    appendWebVttTime(out, row.start);
    out += " --> ";
    appendWebVttTime(out, row.end);
    out += '\n';
    std::string buffer;
    for (const std::string_view line : textLines(row.text)) {
      const std::string_view words = withoutControls(line, buffer);
      // Lines left empty are dropped, since a blank line would end the cue early.
      if (words.empty()) continue;
      for (const char c : words) {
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
