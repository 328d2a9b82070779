#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "drafts/draft_canvas.h"
#include "drafts/subtitle_row.h"

namespace talvoren {

// The text of each format beside plain text and SubRip, after what `out` holds (see the README's
// "Formats" for each one's line ends, byte-order mark and escapes). They write the rows' times in
// microseconds, cut to the format's precision.

// Every writer but JSON's leaves the texts' control characters out (cue_words.h).

// WebVTT: the "WEBVTT" header, then a cue per row; LF line ends; &, < and > as character
// references; the text's empty lines left out (an empty line would end the cue).
void appendWebVtt(std::span<const SubtitleRow> rows, std::string& out);

// Advanced SubStation Alpha: the script's play resolution is the canvas (1920x1080 without one),
// one default style in a font with Chinese glyphs, a Dialogue line per row. Line breaks as \N;
// braces as \{ and \}, so that the words are never taken for override codes; a backslash that
// would start \n, \N or \h, or that ends the words, is followed by a word joiner (U+2060). A
// caption whose timed words spell its text exactly is written with karaoke timing (\k,
// centiseconds).
void appendAss(std::span<const SubtitleRow> rows, const DraftCanvas& canvas, std::string& out);

// LRC: a line [MM:SS.cc]text per row, at its start; the text's lines joined by " / "; words that
// begin like a time tag begin with a word joiner. A row that ends before the next begins, and the
// last, is followed by an empty line [MM:SS.cc] at its end.
void appendLrc(std::span<const SubtitleRow> rows, std::string& out);

// JSON: {"rows":[...]} with one row object a line: "start" and "end" in microseconds, "text",
// "track" (0 for none) and "kind" ("caption" or "text").
void appendJsonRows(std::span<const SubtitleRow> rows, std::string& out);

// The lines of a text, split at CR LF, LF and CR.
std::vector<std::string_view> textLines(std::string_view text);

}  // namespace talvoren
