#pragma once

#include <string>
#include <string_view>

namespace talvoren {

// U+2060: joins the characters around it without being seen. Put between two characters that a
// reader would otherwise take together for its own markup, it keeps them words.
inline constexpr std::string_view kWordJoiner = "\xE2\x81\xA0";

// The words of a cue as every text format writes them: the text without its control characters
// (C0 but tab, line feed and carriage return; DEL; C1), which readers take for the end of the file
// or of the cue. Everything else stays as it is, line breaks included. The text itself comes back
// where it has none (nearly always); otherwise its copy made in `buffer`.
std::string_view withoutControls(std::string_view text, std::string& buffer);

// Whether a line holds nothing but white space (Unicode's White_Space characters), or nothing.
bool isBlankLine(std::string_view line);

// The words of a SubRip entry: as appendWithoutControls, with the lines that are blank left out
// (a blank line ends the entry) and a word joiner inside each "-->" (a line with one is taken for
// the next entry's times). A line left out takes its line break with it.
void appendSubRipWords(std::string_view text, std::string& out);

}  // namespace talvoren
