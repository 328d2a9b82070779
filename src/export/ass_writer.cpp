#include <algorithm>
#include <cmath>
#include <string>

#include "export/cue_times.h"
#include "export/cue_words.h"
#include "export/format_writers.h"

namespace talvoren {
namespace {

// The editors' own default canvas, for a draft that gives none.
constexpr DraftCanvas kDefaultCanvas{1920, 1080};
// Present on every Chinese Windows; other systems' renderers fall back to a font of theirs with
// the same glyphs.
constexpr char kFontName[] = "Microsoft YaHei";

// A size in the script's pixels for a share of the canvas's shorter side.
int share(const DraftCanvas& canvas, double part) {
  return static_cast<int>(std::lround(std::min(canvas.width, canvas.height) * part));
}

void appendHeader(const DraftCanvas& canvas, std::string& out) {
  out +=
      "[Script Info]\r\n"
      "ScriptType: v4.00+\r\n"
      "WrapStyle: 0\r\n"
      "ScaledBorderAndShadow: yes\r\n";
  out += "PlayResX: " + std::to_string(canvas.width) + "\r\n";
  out += "PlayResY: " + std::to_string(canvas.height) + "\r\n\r\n";
  out +=
      "[V4+ Styles]\r\n"
      "Format: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, OutlineColour, "
      "BackColour, Bold, Italic, Underline, StrikeOut, ScaleX, ScaleY, Spacing, Angle, "
      "BorderStyle, Outline, Shadow, Alignment, MarginL, MarginR, MarginV, Encoding\r\n";
  // White words on a black outline, bottom centre; karaoke shows the words yet to come in grey.
  out += "Style: Default," + std::string(kFontName) + "," + std::to_string(share(canvas, 0.05)) +
         ",&H00FFFFFF,&H00A0A0A0,&H00000000,&H80000000,0,0,0,0,100,100,0,0,1," +
         std::to_string(std::max(1, share(canvas, 0.002))) + ",0,2," +
         std::to_string(share(canvas, 0.02)) + "," + std::to_string(share(canvas, 0.02)) + "," +
         std::to_string(share(canvas, 0.04)) + ",1\r\n\r\n";
  out +=
      "[Events]\r\n"
      "Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\r\n";
}

// Words as the renderer shows them: never an override block, a line break or a hard space.
void appendWords(std::string_view text, std::string& out) {
  const std::vector<std::string_view> lines = textLines(text);
  std::string buffer;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    if (k > 0) out += "\\N";
    const std::string_view line = withoutControls(lines[k], buffer);
    for (std::size_t at = 0; at < line.size(); ++at) {
      const char c = line[at];
      if (c == '{' || c == '}') {
        out += '\\';
      }
      out += c;
      // Nor may a backslash at the end run into the code that follows (\N, {\k...}).
      const char next = at + 1 < line.size() ? line[at + 1] : '\0';
      if (c == '\\' && (next == 'n' || next == 'N' || next == 'h' || next == '\0')) {
        out += kWordJoiner;
      }
    }
  }
}

bool spellsText(const std::vector<TimedWord>& words, std::string_view text) {
  std::size_t at = 0;
  for (const TimedWord& word : words) {
    if (text.compare(at, word.text.size(), word.text) != 0) return false;
    at += word.text.size();
  }
  return at == text.size();
}

// {\kN} before each word, N its centiseconds up to the next word's start (or its own end, with
// the gap before the next as an empty syllable); the times are those of the row's own start.
void appendKaraoke(const std::vector<TimedWord>& words, std::string& out) {
  int64_t at = 0;  // centiseconds written so far
  const auto syllable = [&](int64_t until) {
    out += "{\\k" + std::to_string(std::max<int64_t>(until - at, 0)) + "}";
    at = std::max(at, until);
  };
  for (std::size_t k = 0; k < words.size(); ++k) {
    const int64_t start = centiseconds(words[k].start);
    if (start > at) syllable(start);
    const int64_t end =
        k + 1 < words.size() ? std::min(words[k].end, words[k + 1].start) : words[k].end;
    syllable(centiseconds(end));
    appendWords(words[k].text, out);
  }
}

}  // namespace

void appendAss(std::span<const SubtitleRow> rows, const DraftCanvas& canvas, std::string& out) {
  appendHeader(canvas.width > 0 && canvas.height > 0 ? canvas : kDefaultCanvas, out);
  for (const SubtitleRow& row : rows) {
    out += "Dialogue: 0,";
    appendAssTime(out, row.start);
    out += ',';
    appendAssTime(out, row.end);
    out += ",Default,,0,0,0,,";
    if (!row.timedWords.empty() && spellsText(row.timedWords, row.text)) {
      appendKaraoke(row.timedWords, out);
    } else {
      appendWords(row.text, out);
    }
    out += "\r\n";
  }
}

}  // namespace talvoren
