#include "drafts/qt_ini_value.h"

#include <cstdint>

#include "platform/file_bytes.h"
#include "platform/utf16.h"
#include "platform/utf8.h"

namespace talvoren {
namespace {

// A settings file of the editor's is a few kilobytes; anything far larger is not one.
constexpr std::uint64_t kLargestSettingsFile = 16 * 1024 * 1024;

// Qt's name for the top group, whose keys stand under "[General]" or before any section.
constexpr std::string_view kTopGroup = "General";

bool isLineBreak(char c) {
  return c == '\r' || c == '\n';
}

bool isSpace(char c) {
  return c == ' ' || c == '\t' || isLineBreak(c);
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  return text;
}

// One logical line of the file as Qt cuts it: a line break inside quotes or after a backslash
// does not end it, and an unquoted ";" after its start ends it (what follows is a comment).
struct QtLine {
  std::string_view text;
  std::size_t equals = std::string_view::npos;  // the first unquoted "="
};

class QtLines {
 public:
  explicit QtLines(std::string_view data) : data_(data) {}

  bool next(QtLine& line) {
    while (true) {
      while (at_ < data_.size() && isSpace(data_[at_])) ++at_;
      if (at_ >= data_.size()) return false;
      if (data_[at_] != ';') break;
      while (at_ < data_.size() && !isLineBreak(data_[at_])) ++at_;
    }
    const std::size_t start = at_;
    line.equals = std::string_view::npos;
    bool quoted = false;
    for (; at_ < data_.size(); ++at_) {
      const char c = data_[at_];
      if (c == '\\') {
        skipEscaped();
      } else if (c == '"') {
        quoted = !quoted;
      } else if (c == '=' && !quoted && line.equals == std::string_view::npos) {
        line.equals = at_ - start;
      } else if ((isLineBreak(c) || c == ';') && !quoted) {
        break;
      }
    }
    if (at_ > data_.size()) at_ = data_.size();
    line.text = data_.substr(start, at_ - start);
    return true;
  }

 private:
  // The character after a backslash, and a whole line break there (a line continued).
  void skipEscaped() {
    if (++at_ + 1 < data_.size() && isLineBreak(data_[at_]) && isLineBreak(data_[at_ + 1]) &&
        data_[at_] != data_[at_ + 1]) {
      ++at_;
    }
  }

  std::string_view data_;
  std::size_t at_ = 0;
};

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The character a C escape stands for; 0 for a letter that is no such escape.
char simpleEscape(char c) {
  constexpr std::string_view kLetters = "abfnrtv\"?'\\";
  constexpr std::string_view kMeanings = "\a\b\f\n\r\t\v\"?'\\";
  const std::size_t at = kLetters.find(c);
  return at == std::string_view::npos ? 0 : kMeanings[at];
}

// The value's text as UTF-16 units, Qt's way; nothing for a list or bytes that are not UTF-8.
class ValueReader {
 public:
  explicit ValueReader(std::string_view value) : value_(value) {}

  std::optional<std::u16string> read() {
    skipSpaces();
    std::size_t keep = 0;  // trailing spaces before this length were written as escapes or quoted
    bool quoted = false;
    bool anyQuotes = false;
    while (at_ < value_.size()) {
      const char c = value_[at_];
      if (c == '\\') {
        escape();
        keep = text_.size();
      } else if (c == '"') {
        ++at_;
        quoted = !quoted;
        anyQuotes = true;
        if (!quoted) skipSpaces();
      } else if (c == ',' && !quoted) {
        return std::nullopt;
      } else if (!plainRun(quoted)) {
        return std::nullopt;
      }
      if (quoted) keep = text_.size();
    }
    if (!anyQuotes) {
      while (text_.size() > keep && text_.back() == u' ') text_.pop_back();
    }
    return text_;
  }

 private:
  void skipSpaces() {
    while (at_ < value_.size() && (value_[at_] == ' ' || value_[at_] == '\t')) ++at_;
  }

  // Bytes up to the next character with a meaning, which are UTF-8 text.
  bool plainRun(bool quoted) {
    std::size_t end = at_ + 1;
    while (end < value_.size() && value_[end] != '\\' && value_[end] != '"' &&
           (quoted || value_[end] != ',')) {
      ++end;
    }
    const std::string_view run = value_.substr(at_, end - at_);
    if (wellFormedUtf8(run) != run) return false;
    const std::wstring units = toUtf16(run);
    text_.append(units.begin(), units.end());
    at_ = end;
    return true;
  }

  // A number of any length in the given base, kept to one UTF-16 unit as Qt keeps it.
  void numericEscape(int base) {
    std::uint32_t unit = 0;
    while (at_ < value_.size()) {
      const int digit = hexDigit(value_[at_]);
      if (digit < 0 || digit >= base) break;
      unit = (unit * static_cast<std::uint32_t>(base) + static_cast<std::uint32_t>(digit)) & 0xFFFF;
      ++at_;
    }
    text_ += static_cast<char16_t>(unit);
  }

  void escape() {
    ++at_;
    if (at_ >= value_.size()) return;
    const char c = value_[at_++];
    if (const char plain = simpleEscape(c)) {
      text_ += static_cast<char16_t>(plain);
    } else if (c == 'x' && at_ < value_.size() && hexDigit(value_[at_]) >= 0) {
      numericEscape(16);
    } else if (c >= '0' && c <= '7') {
      --at_;
      numericEscape(8);
    } else if (isLineBreak(c) && at_ < value_.size() && isLineBreak(value_[at_]) &&
               value_[at_] != c) {
      ++at_;  // a line continued after a backslash
    }
    // Any other escaped character is left out, as Qt leaves it out.
  }

  std::string_view value_;
  std::size_t at_ = 0;
  std::u16string text_;
};

// Qt writes its typed values as "@Name(...)" and a text that starts with "@" as "@@...".
std::optional<std::string> asText(const std::u16string& units) {
  std::string text = toUtf8(std::wstring(units.begin(), units.end()));
  if (text.starts_with("@@")) return text.substr(1);
  if (text.starts_with("@")) return std::nullopt;
  return text;
}

std::optional<std::string> valueOfLine(std::string_view line, std::size_t equals) {
  const auto units = ValueReader(line.substr(equals + 1)).read();
  if (!units) return std::nullopt;
  return asText(*units);
}

}  // namespace

std::optional<std::string> qtIniValue(std::string_view fileBytes, std::string_view section,
                                      std::string_view key) {
  if (fileBytes.starts_with(kUtf8ByteOrderMark)) fileBytes.remove_prefix(kUtf8ByteOrderMark.size());
  QtLines lines(fileBytes);
  QtLine line;
  std::string_view current = kTopGroup;
  std::optional<std::string> found;
  while (lines.next(line)) {
    if (line.text.front() == '[') {
      const std::size_t close = line.text.find(']');
      current = trimmed(line.text.substr(1, close == std::string_view::npos ? close : close - 1));
      continue;
    }
    if (line.equals == std::string_view::npos || !equalIgnoringAsciiCase(current, section) ||
        !equalIgnoringAsciiCase(trimmed(line.text.substr(0, line.equals)), key)) {
      continue;
    }
    found = valueOfLine(line.text, line.equals);
  }
  return found;
}

std::optional<std::string> readQtIniValue(const std::string& path, std::string_view section,
                                          std::string_view key) {
  const FileContents contents = readWholeFile(path, kLargestSettingsFile);
  if (contents.status != FileReadStatus::read) return std::nullopt;
  return qtIniValue(contents.bytes, section, key);
}

}  // namespace talvoren
