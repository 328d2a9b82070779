#include "export/cue_words.h"

#include <algorithm>

namespace talvoren {
namespace {

// The length of the control character at text[at], or 0 where none starts.
std::size_t controlLength(std::string_view text, std::size_t at) {
  const auto byte = static_cast<unsigned char>(text[at]);
  if (byte < 0x20) return byte == '\t' || byte == '\n' || byte == '\r' ? 0 : 1;
  if (byte == 0x7F) return 1;
  if (byte != 0xC2 || at + 1 == text.size()) return 0;
  const auto next = static_cast<unsigned char>(text[at + 1]);
  return next >= 0x80 && next <= 0x9F ? 2 : 0;  // U+0080 to U+009F
}

std::size_t firstControl(std::string_view text) {
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (controlLength(text, at) > 0) return at;
  }
  return std::string_view::npos;
}

// The length of the white-space character at line[at], or 0 where another starts.
std::size_t blankLength(std::string_view line, std::size_t at) {
  const std::string_view rest = line.substr(at);
  if (rest[0] == ' ' || rest[0] == '\t') return 1;
  if (rest.starts_with("\xC2\xA0")) return 2;  // U+00A0
  if (rest.size() < 3) return 0;
  const auto b1 = static_cast<unsigned char>(rest[1]), b2 = static_cast<unsigned char>(rest[2]);
  switch (static_cast<unsigned char>(rest[0])) {
    case 0xE1:  // U+1680
      return b1 == 0x9A && b2 == 0x80 ? 3 : 0;
    case 0xE2:  // U+2000-U+200A, U+2028, U+2029, U+202F, U+205F
      if (b1 == 0x80) return b2 <= 0x8A || b2 == 0xA8 || b2 == 0xA9 || b2 == 0xAF ? 3 : 0;
      return b1 == 0x81 && b2 == 0x9F ? 3 : 0;
    case 0xE3:  // U+3000, the ideographic space
      return b1 == 0x80 && b2 == 0x80 ? 3 : 0;
    default:
      return 0;
  }
}

constexpr std::string_view kArrow = "-->";

// The line with a word joiner between the dashes and the '>' of each arrow.
void appendBrokenArrows(std::string_view line, std::string& out) {
  for (std::size_t at = line.find(kArrow); at != std::string_view::npos; at = line.find(kArrow)) {
    out.append(line.substr(0, at + 2));
    out.append(kWordJoiner);
    line.remove_prefix(at + 2);
  }
  out.append(line);
}

// Whether a line that starts with this byte may hold nothing but white space: its first
// character is one (see blankLength), or a control character that leaving out could make it so.
bool mayStartBlankLine(unsigned char byte) {
  return byte <= ' ' || byte == 0x7F || byte == 0xC2 || (byte >= 0xE1 && byte <= 0xE3);
}

// Nearly every text is a line or two, each starting with a word, with no control character and no
// arrow: such a text is written as it is, after one look at its bytes. Any other goes line by line.
bool isPlainWords(std::string_view text) {
  if (text.empty() || text.find(kArrow) != std::string_view::npos) return false;
  bool lineStart = true;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (lineStart && mayStartBlankLine(byte)) return false;
    if ((byte < 0x20 && byte != '\n') || byte == 0x7F || byte == 0xC2) return false;
    lineStart = byte == '\n';
  }
  return !lineStart;  // a last line break would be followed by an empty line
}

}  // namespace

std::string_view withoutControls(std::string_view text, std::string& buffer) {
  std::size_t at = firstControl(text);
  if (at == std::string_view::npos) return text;
  buffer.assign(text.substr(0, at));
  while (at < text.size()) {
    const std::size_t control = controlLength(text, at);
    if (control == 0) buffer += text[at];
    at += control == 0 ? 1 : control;
  }
  return buffer;
}

bool isBlankLine(std::string_view line) {
  for (std::size_t at = 0; at < line.size();) {
    const std::size_t blank = blankLength(line, at);
    if (blank == 0) return false;
    at += blank;
  }
  return true;
}

void appendSubRipWords(std::string_view text, std::string& out) {
  if (isPlainWords(text)) {
    out.append(text);
    return;
  }
  std::string buffer;
  for (std::size_t from = 0;;) {
    const std::size_t at = text.find_first_of("\r\n", from);
    const std::string_view line =
        withoutControls(text.substr(from, at == std::string_view::npos ? at : at - from), buffer);
    const std::size_t next =
        at == std::string_view::npos ? at : at + (text.compare(at, 2, "\r\n") == 0 ? 2 : 1);
    if (!isBlankLine(line)) {
      appendBrokenArrows(line, out);
      if (next != std::string_view::npos) out.append(text.substr(at, next - at));
    }
    if (next == std::string_view::npos) return;
    from = next;
  }
}

}  // namespace talvoren
