/*
 * Makes a save's file bytes for its style: plain text and SubRip are laid out here after a
 * byte-order mark, while WebVTT, LRC, JSON and ASS go to their writers. Only ASS and the text
 * layouts begin with the mark; the other three start from empty bytes.
 */
#include "export/export_text.h"

#include <charconv>

#include "export/cue_words.h"
#include "export/format_writers.h"
#include "platform/utf8.h"

namespace talvoren {

namespace {

// The rows laid out, after what `text` holds already, which is allocated once for them.
void appendExportText(std::span<const SubtitleRow> rows, int saveStyle, std::string& text) {
  std::size_t size = text.size();  // at most: a number of 20 digits and the line breaks around it
  // 28 per row: 20 digits plus the CR LF after the number, the CR LF after the time range and the
  // four bytes between entries (2 + 2 + 4 = 8).
  for (const SubtitleRow& row : rows) size += row.text.size() + row.timeRange.size() + 28;
  text.reserve(size);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (saveStyle == kPlainTextStyle) {
      if (i > 0) text += "\r\n";
      std::string buffer;
      text += withoutControls(rows[i].text, buffer);
    } else {
      if (i > 0) text += "\r\n\r\n";
      char number[24];
      // Entries are numbered from 1; 24 chars hold the digits of any size_t.
      text.append(number, std::to_chars(number, number + sizeof number, i + 1).ptr);
      text += "\r\n";
      text += rows[i].timeRange;
      text += "\r\n";
      appendSubRipWords(rows[i].text, text);
    }
  }
}

}  // namespace

std::string buildExportText(std::span<const SubtitleRow> rows, int saveStyle) {
  std::string text;
  appendExportText(rows, saveStyle, text);
  return text;
}

Bytes exportFileBytes(std::string_view text) {
  Bytes bytes;
  bytes.reserve(kUtf8ByteOrderMark.size() + text.size());
  bytes += kUtf8ByteOrderMark;
  bytes += text;
  return bytes;
}

Bytes exportFileBytes(std::span<const SubtitleRow> rows, int saveStyle, const DraftCanvas& canvas) {
  Bytes bytes;
  switch (saveStyle) {
    case kWebVttStyle:
      appendWebVtt(rows, bytes);
      break;
    case kAssStyle:
      bytes = kUtf8ByteOrderMark;
      appendAss(rows, canvas, bytes);
      break;
    case kLrcStyle:
      appendLrc(rows, bytes);
      break;
    case kJsonStyle:
      appendJsonRows(rows, bytes);
      break;
    // Plain text, SubRip and every value outside the named styles.
    default:
      bytes = kUtf8ByteOrderMark;
      appendExportText(rows, saveStyle, bytes);
  }
  return bytes;
}

}  // namespace talvoren
