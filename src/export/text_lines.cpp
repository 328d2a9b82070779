/*
 * Splits text into line views at CR, LF or one CRLF pair; "" gives one empty line, and a trailing
 * break gives a last empty one.
 */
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

}  // namespace talvoren
