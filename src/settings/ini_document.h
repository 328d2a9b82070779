#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/bytes.h"

namespace talvoren {

// How a profile file is stored. The Windows profile functions read a file that starts with the
// UTF-16LE byte-order mark as UTF-16 and keep writing it that way; any other file is in the ANSI
// code page, which for the program's users is 936 (GBK). A text editor saves the file in UTF-8
// (Notepad's default, with or without a byte-order mark): a file that starts with the UTF-8 mark,
// or that is valid UTF-8 and holds anything beyond ASCII, is read and kept in UTF-8.
enum class IniEncoding { codePage936, utf16le, utf8 };

// One line of a profile file: its bytes as stored (without the line break), the line break
// ("\r\n", "\r", "\n" or nothing at the end of the file) and the line as UTF-8 text.
struct IniLine {
  Bytes stored;
  Bytes lineBreak;
  std::string text;
};

// A private-profile (INI) file read as the Windows profile functions read it: lines end at CR, LF
// or CR LF; blanks around a line, a section name inside its brackets, a key name and a value do
// not count; "[name]" opens a section (the last "]" closes the name); a line starting with ";" is
// a comment; a key line without "=" has no value; names match without regard to case; the first
// section of a name and the first key of a name in it are the ones that count.
//
// Changing a value rewrites one line, or adds one or two; every other line keeps its bytes. A
// GBK file that cannot hold a new text is turned into UTF-16LE with its byte-order mark as a
// whole, so that nothing is ever stored as "?"; a line whose reading is not certain (bytes GBK
// cannot read exactly, or that read as UTF-8 too, as text another program added may) would be
// rewritten as a guess, so then the file is not turned and the change is refused.
class IniDocument {
 public:
  static IniDocument parse(const Bytes& fileBytes);

  IniEncoding encoding() const { return encoding_; }
  const std::vector<IniLine>& lines() const { return lines_; }

  // The value of `key` in `section`, without its surrounding blanks and without one pair of
  // matching quotes around it, up to a zero character; nothing when the section, the key or its
  // "=" is missing.
  std::optional<std::string> value(std::string_view section, std::string_view key) const;

  // Sets `key` in `section` to `value`, adding the key (at the end of the section) or the section
  // (at the end of the file) when missing. A value ends at its first line break or zero: the
  // format has no way to hold one. False, and nothing changed, for a name the format cannot
  // hold (see canHoldNames), or a text that needs the file turned into UTF-16 where it cannot be.
  bool setValue(std::string_view section, std::string_view key, std::string_view value);

  // Whether a section and key name can be stored: not empty, without a line break or a zero, a
  // key without "=" and not starting with "[" or ";".
  static bool canHoldNames(std::string_view section, std::string_view key);

  // The file's bytes: its byte-order mark, then every line with its break.
  Bytes bytes() const;

 private:
  std::optional<std::size_t> findSection(std::string_view name) const;
  std::optional<std::size_t> findKey(std::size_t sectionLine, std::string_view key) const;
  std::size_t endOfSection(std::size_t sectionLine) const;
  bool change(std::string_view section, std::string_view key, std::string_view value);
  bool storeText(IniLine& line);
  bool insertLine(std::size_t at, std::string text);
  bool convertToUtf16();

  IniEncoding encoding_ = IniEncoding::codePage936;
  Bytes byteOrderMark_;
  std::vector<IniLine> lines_;
};

}  // namespace talvoren
