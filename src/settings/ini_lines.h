#pragma once

// The line-level reading of a profile file, shared by the document and its tests.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/bytes.h"
#include "settings/ini_document.h"

namespace talvoren::ini {

// The lines of a file's content (after any byte-order mark), each with its stored bytes and
// break; the text is left empty for decodeLine.
std::vector<IniLine> splitLines(std::string_view content, IniEncoding encoding);

// The stored bytes as UTF-8. Zero characters are kept (they end names and values later, as they
// end the C strings the Windows functions hand out); what cannot be decoded reads as U+FFFD or "?".
std::string decodeLine(std::string_view stored, IniEncoding encoding);

// The text in the file's encoding; nothing when GBK cannot hold every character of it exactly.
std::optional<Bytes> encodeLine(std::string_view text, IniEncoding encoding);

// Whether bytes are well-formed UTF-8 with at least one byte beyond ASCII: then, in a file
// without a byte-order mark, UTF-8 is what they were written in (GBK text of any length is
// hardly ever well-formed UTF-8).
bool isUtf8BeyondAscii(std::string_view bytes);

// Whether a stored line reads as one text only: ASCII; in UTF-16 or UTF-8, well-formed; in GBK,
// bytes GBK turns into characters and back exactly and that are not UTF-8 beyond ASCII (which a
// text editor may have put into the file).
bool readsExactly(std::string_view stored, IniEncoding encoding);

// A line break ("\r\n") in the file's encoding.
Bytes lineBreak(IniEncoding encoding);

// Tabs, line breaks, Ctrl-Z and spaces: what the profile functions trim around lines and names.
std::string_view trimBlanks(std::string_view text);

// The text up to its first zero character.
std::string_view untilZero(std::string_view text);

struct LineMeaning {
  enum class Kind { other, section, key };
  Kind kind = Kind::other;
  std::string_view name;                  // trimmed, up to a zero
  std::optional<std::string_view> value;  // key lines with "=": after it, trimmed
};

// What a line of text is: a section header, a key line, or anything else (blank, comment).
LineMeaning lineMeaning(std::string_view text);

// Whether two names are the same for the profile functions: without surrounding blanks, up to a
// zero, letters compared without case.
bool sameName(std::string_view a, std::string_view b);

}  // namespace talvoren::ini
