#include <algorithm>

#include "export/cue_times.h"
#include "export/cue_words.h"
#include "export/format_writers.h"

namespace talvoren {
namespace {

void appendTimeTag(std::string& out, int64_t microseconds) {
  out += '[';
  appendLrcTime(out, microseconds);
  out += ']';
}

void appendWords(std::string_view text, std::string& out) {
  const std::size_t start = out.size();
  const std::vector<std::string_view> lines = textLines(text);
  std::string buffer;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    if (k > 0) out += " / ";
    out += withoutControls(lines[k], buffer);
  }
  // Readers take a line's first bracket for a tag and drop its first blanks: a word joiner before
  // them keeps them words.
  if (out.size() > start && std::string_view("[ \t").find(out[start]) != std::string_view::npos)
    out.insert(start, kWordJoiner);
}

// LRC has no end times: a line lasts until the next one. A cue that ends before the next begins
// (or the last) is followed by an empty line at its end, so that it is not shown through the gap;
// a cue of no length ends where it starts.
int64_t endOf(const SubtitleRow& row) {
  return std::max(row.start, row.end);
}

bool endsBeforeTheNext(std::span<const SubtitleRow> rows, std::size_t k) {
  return k + 1 == rows.size() || centiseconds(rows[k + 1].start) > centiseconds(endOf(rows[k]));
}

}  // namespace

void appendLrc(std::span<const SubtitleRow> rows, std::string& out) {
  for (std::size_t k = 0; k < rows.size(); ++k) {
    appendTimeTag(out, rows[k].start);
    appendWords(rows[k].text, out);
    out += "\r\n";
    if (endsBeforeTheNext(rows, k)) {
      appendTimeTag(out, endOf(rows[k]));
      out += "\r\n";
    }
  }
}

}  // namespace talvoren
