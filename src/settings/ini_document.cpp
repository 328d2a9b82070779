#include "settings/ini_document.h"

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

constexpr std::string_view kLineBreakOrZero("\r\n\0", 3);

bool hasLineBreakOrZero(std::string_view text) {
  return text.find_first_of(kLineBreakOrZero) != std::string_view::npos;
}

bool isStorableName(std::string_view name) {
  return !ini::trimBlanks(name).empty() && !hasLineBreakOrZero(name);
}

bool isStorableKey(std::string_view key) {
  const std::string_view trimmed = ini::trimBlanks(key);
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
  if (content.starts_with(kUtf16ByteOrderMark)) {
    document.encoding_ = IniEncoding::utf16le;
    content.remove_prefix(kUtf16ByteOrderMark.size());
  }
  document.lines_ = ini::splitLines(content, document.encoding_);
  for (IniLine& line : document.lines_)
    line.text = ini::decodeLine(line.stored, document.encoding_);
  return document;
}

std::optional<std::size_t> IniDocument::findSection(std::string_view name) const {
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const LineMeaning meaning = ini::lineMeaning(lines_[i].text);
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
  return std::string(withoutQuotes(ini::untilZero(*meaning.value)));
}

void IniDocument::storeText(IniLine& line) {
  auto stored = ini::encodeLine(line.text, encoding_);
  if (!stored) {
    convertToUtf16();
    stored = ini::encodeLine(line.text, encoding_);
  }
  line.stored = std::move(*stored);
}

void IniDocument::convertToUtf16() {
  encoding_ = IniEncoding::utf16le;
  for (IniLine& line : lines_) {
    line.stored = *ini::encodeLine(line.text, encoding_);
    line.lineBreak =
        *ini::encodeLine(ini::decodeLine(line.lineBreak, IniEncoding::codePage936), encoding_);
  }
}

// A line goes in after line at - 1, which then needs a break of its own if it ended the file.
void IniDocument::insertLine(std::size_t at, std::string text) {
  if (at > 0 && lines_[at - 1].lineBreak.empty())
    lines_[at - 1].lineBreak = ini::lineBreak(encoding_);
  IniLine line{{}, ini::lineBreak(encoding_), std::move(text)};
  storeText(line);
  // Storing may have turned the document into UTF-16: the break follows.
  line.lineBreak = ini::lineBreak(encoding_);
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), std::move(line));
}

bool IniDocument::setValue(std::string_view section, std::string_view key, std::string_view value) {
  if (!isStorableName(section) || !isStorableKey(key)) return false;
  const std::string_view storedValue = value.substr(0, value.find_first_of(kLineBreakOrZero));
  const auto sectionLine = findSection(section);
  if (!sectionLine) {
    insertLine(lines_.size(), sectionLineText(section));
    insertLine(lines_.size(), keyLineText(key, storedValue));
    return true;
  }
  if (const auto keyLine = findKey(*sectionLine, key)) {
    IniLine& line = lines_[*keyLine];
    line.text = keyLineText(ini::lineMeaning(line.text).name, storedValue);
    storeText(line);
    return true;
  }
  // After the section's last line that is not blank, so that blank lines before the next
  // section stay where they are.
  std::size_t at = endOfSection(*sectionLine);
  while (at > *sectionLine + 1 && ini::trimBlanks(lines_[at - 1].text).empty()) --at;
  insertLine(at, keyLineText(key, storedValue));
  return true;
}

Bytes IniDocument::bytes() const {
  Bytes bytes(encoding_ == IniEncoding::utf16le ? kUtf16ByteOrderMark : "");
  for (const IniLine& line : lines_) {
    bytes += line.stored;
    bytes += line.lineBreak;
  }
  return bytes;
}

}  // namespace talvoren
