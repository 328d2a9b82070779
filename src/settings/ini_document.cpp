/*
 * Holds a profile file as lines that keep their exact stored bytes beside a decoded UTF-8 text, so
 * reading works on the text and writing touches only changed lines. parse picks the encoding from
 * a byte-order mark or the content, then splits and decodes every line; value and setValue find
 * sections and keys by scanning the texts; storeText encodes a changed text and turns the whole
 * document into UTF-16 when GBK cannot hold it. The split keeps every byte and the mark is kept
 * apart, so bytes() of an unchanged document gives back exactly what was parsed.
 */
#include "settings/ini_document.h"

#include "platform/utf8.h"
#include "settings/ini_lines.h"

namespace talvoren {
namespace {

constexpr std::string_view kUtf16ByteOrderMark = "\xFF\xFE";

using ini::LineMeaning;

// Matching quotes around a value are not part of it (a lone quote is).
std::string_view withoutQuotes(std::string_view value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

// The length 3 is given so the zero stays in the set; the literal alone would stop before it.
constexpr std::string_view kLineBreakOrZero("\r\n\0", 3);

bool hasLineBreakOrZero(std::string_view text) {
  return text.find_first_of(kLineBreakOrZero) != std::string_view::npos;
}

bool isStorableName(std::string_view name) {
  return !ini::trimBlanks(name).empty() && !hasLineBreakOrZero(name);
}

bool isStorableKey(std::string_view key) {
  const std::string_view trimmed = ini::trimBlanks(key);
  // trimmed.front() is reached only after isStorableName has shown the trimmed key is not empty,
  // by the order of the &&.
  return isStorableName(key) && key.find('=') == std::string_view::npos && trimmed.front() != '[' &&
         trimmed.front() != ';';
}

std::string sectionLineText(std::string_view name) {
  std::string text = "[";
  text += ini::trimBlanks(name);
  text += ']';
  return text;
}

std::string keyLineText(std::string_view name, std::string_view value) {
  std::string text(ini::trimBlanks(name));
  text += '=';
  text += value;
  return text;
}

}  // namespace

IniDocument IniDocument::parse(const Bytes& fileBytes) {
  IniDocument document;
  std::string_view content = fileBytes;
  for (const auto& [mark, encoding] : {std::pair{kUtf16ByteOrderMark, IniEncoding::utf16le},
                                       std::pair{kUtf8ByteOrderMark, IniEncoding::utf8}}) {
    if (!content.starts_with(mark)) continue;
    document.encoding_ = encoding;
    document.byteOrderMark_ = Bytes(mark);
    content.remove_prefix(mark.size());
    break;
  }
  // With no mark, a file stays GBK unless it is well-formed UTF-8 with a byte of 0x80 or more, so
  // an all-ASCII file stays GBK.
  if (document.byteOrderMark_.empty() && ini::isUtf8BeyondAscii(content)) {
    document.encoding_ = IniEncoding::utf8;
  }
  document.lines_ = ini::splitLines(content, document.encoding_);
  for (IniLine& line : document.lines_)
    line.text = ini::decodeLine(line.stored, document.encoding_);
  return document;
}

std::optional<std::size_t> IniDocument::findSection(std::string_view name) const {
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const LineMeaning meaning = ini::lineMeaning(lines_[i].text);
    // Only the first section of a name is ever found; later ones of the same name are not reached.
    if (meaning.kind == LineMeaning::Kind::section && ini::sameName(meaning.name, name)) return i;
  }
  return std::nullopt;
}

std::size_t IniDocument::endOfSection(std::size_t sectionLine) const {
  std::size_t end = sectionLine + 1;
  while (end < lines_.size() &&
         ini::lineMeaning(lines_[end].text).kind != LineMeaning::Kind::section) {
    ++end;
  }
  return end;
}

std::optional<std::size_t> IniDocument::findKey(std::size_t sectionLine,
                                                std::string_view key) const {
  const std::size_t end = endOfSection(sectionLine);
  for (std::size_t i = sectionLine + 1; i < end; ++i) {
    const LineMeaning meaning = ini::lineMeaning(lines_[i].text);
    if (meaning.kind == LineMeaning::Kind::key && ini::sameName(meaning.name, key)) return i;
  }
  return std::nullopt;
}

std::optional<std::string> IniDocument::value(std::string_view section,
                                              std::string_view key) const {
  const auto sectionLine = findSection(section);
  if (!sectionLine) return std::nullopt;
  const auto keyLine = findKey(*sectionLine, key);
  if (!keyLine) return std::nullopt;
  const LineMeaning meaning = ini::lineMeaning(lines_[*keyLine].text);
  if (!meaning.value) return std::nullopt;
  // The value from lineMeaning is already trimmed; it is cut at a zero before quotes are dropped,
  // so a quoted "a" followed by a zero and b gives a.
  return std::string(withoutQuotes(ini::untilZero(*meaning.value)));
}

bool IniDocument::storeText(IniLine& line) {
  auto stored = ini::encodeLine(line.text, encoding_);
  // encodeLine fails only for GBK; after a successful turn the encoding is UTF-16, which always
  // encodes, so the second result holds a value.
  if (!stored) {
    if (!convertToUtf16()) return false;
    stored = ini::encodeLine(line.text, encoding_);
  }
  line.stored = std::move(*stored);
  return true;
}

bool IniDocument::convertToUtf16() {
  for (const IniLine& line : lines_) {
    // Every line is checked before anything changes, so a refusal leaves encoding, mark and lines
    // as they were.
    if (!ini::readsExactly(line.stored, encoding_)) return false;
  }
  encoding_ = IniEncoding::utf16le;
  byteOrderMark_ = Bytes(kUtf16ByteOrderMark);
  for (IniLine& line : lines_) {
    line.stored = *ini::encodeLine(line.text, encoding_);
    // Breaks are decoded as GBK and encoded again, so "\r\n" becomes the four bytes CR 0 LF 0.
    line.lineBreak =
        *ini::encodeLine(ini::decodeLine(line.lineBreak, IniEncoding::codePage936), encoding_);
  }
  return true;
}

// A line goes in after line at - 1, which then needs a break of its own if it ended the file.
bool IniDocument::insertLine(std::size_t at, std::string text) {
  // Only the file's last line can lack a break, so this happens when inserting right after it.
  if (at > 0 && lines_[at - 1].lineBreak.empty())
    lines_[at - 1].lineBreak = ini::lineBreak(encoding_);
  IniLine line{{}, ini::lineBreak(encoding_), std::move(text)};
  if (!storeText(line)) return false;
  // Storing may have turned the document into UTF-16: the break follows.
  line.lineBreak = ini::lineBreak(encoding_);
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), std::move(line));
  return true;
}

bool IniDocument::canHoldNames(std::string_view section, std::string_view key) {
  return isStorableName(section) && isStorableKey(key);
}

bool IniDocument::setValue(std::string_view section, std::string_view key, std::string_view value) {
  if (!canHoldNames(section, key)) return false;
  // Worked on a copy, so that a change refused half-way leaves nothing changed.
  IniDocument changed = *this;
  if (!changed.change(section, key, value.substr(0, value.find_first_of(kLineBreakOrZero)))) {
    return false;
  }
  *this = std::move(changed);
  return true;
}

bool IniDocument::change(std::string_view section, std::string_view key, std::string_view value) {
  const auto sectionLine = findSection(section);
  if (!sectionLine) {
    // A missing section goes at the end of the file, header first and then the key line.
    return insertLine(lines_.size(), sectionLineText(section)) &&
           insertLine(lines_.size(), keyLineText(key, value));
  }
  if (const auto keyLine = findKey(*sectionLine, key)) {
    IniLine& line = lines_[*keyLine];
    // The name as the file already spells it is kept, so a key matched without regard to case
    // keeps its case; blanks around "=" are not kept.
    line.text = keyLineText(ini::lineMeaning(line.text).name, value);
    return storeText(line);
  }
  // After the section's last line that is not blank, so that blank lines before the next
  // section stay where they are.
  std::size_t at = endOfSection(*sectionLine);
  while (at > *sectionLine + 1 && ini::trimBlanks(lines_[at - 1].text).empty()) --at;
  // Example: header at 0, key at 1, blank at 2, next header at 3: endOfSection gives 3, the blank
  // line is stepped over, and the key goes in at 2.
  return insertLine(at, keyLineText(key, value));
}

Bytes IniDocument::bytes() const {
  Bytes bytes = byteOrderMark_;
  for (const IniLine& line : lines_) {
    bytes += line.stored;
    bytes += line.lineBreak;
  }
  return bytes;
}

}  // namespace talvoren
