#include "export/export_text.h"

#include <charconv>

namespace talvoren {

std::string buildExportText(std::span<const SubtitleRow> rows, int saveStyle) {
  std::size_t size = 0;  // at most: a number of 20 digits and the line breaks around it
  for (const SubtitleRow& row : rows) size += row.text.size() + row.timeRange.size() + 28;
  std::string text;
  text.reserve(size);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (saveStyle == kPlainTextStyle) {
      if (i > 0) text += "\r\n";
      text += rows[i].text;
    } else {
      if (i > 0) text += "\r\n\r\n";
      char number[24];
      text.append(number, std::to_chars(number, number + sizeof number, i + 1).ptr);
      text += "\r\n";
      text += rows[i].timeRange;
      text += "\r\n";
      text += rows[i].text;
    }
  }
  return text;
}

Bytes exportFileBytes(std::string_view text) {
  Bytes bytes;
  bytes.reserve(3 + text.size());
  bytes += "\xEF\xBB\xBF";
  bytes += text;
  return bytes;
}

}  // namespace talvoren
