#pragma once

#include <span>
#include <string>
#include <string_view>

#include "drafts/draft_canvas.h"
#include "drafts/subtitle_row.h"
#include "platform/bytes.h"

namespace talvoren {

// The save style: the selection of the save-style list. 0 is plain text, 2 to 5 the formats
// after the first two; every other value, -1 for no selection included, is SubRip.
inline constexpr int kPlainTextStyle = 0;
inline constexpr int kSubRipStyle = 1;
inline constexpr int kWebVttStyle = 2;
inline constexpr int kAssStyle = 3;
inline constexpr int kLrcStyle = 4;
inline constexpr int kJsonStyle = 5;

// The rows laid out for a plain-text or SubRip file (every other style is SubRip here): plain text
// is the subtitle texts joined by CR LF; SubRip is numbered entries (number, time range, text on
// their own lines) with one empty line between them. No line break follows the last row. The
// texts go in as cue_words.h says for each layout: without control characters; for SubRip also
// without blank lines and with every "-->" broken.
std::string buildExportText(std::span<const SubtitleRow> rows, int saveStyle);

// What an output file holds: the UTF-8 byte-order mark, then the text's UTF-8 bytes. Every
// character of the table reaches the file.
Bytes exportFileBytes(std::string_view text);
// The output file of the rows in a style's format, made in place: for plain text and SubRip the
// byte-order mark and the export text; the other formats as format_writers.h says, ASS with a
// byte-order mark, WebVTT, LRC and JSON without one. The canvas is ASS's play resolution.
Bytes exportFileBytes(std::span<const SubtitleRow> rows, int saveStyle,
                      const DraftCanvas& canvas = {});

}  // namespace talvoren
