/*
 * Reads and writes single values of a profile file through IniDocument. storedIniValue parses the
 * whole file and cuts the found value to the buffer, readIniValue adds the fallback for a missing
 * value, and writeIniValue parses, changes one value and replaces the file in one step.
 */
#include "settings/ini_file.h"

#include "platform/file_bytes.h"
#include "platform/utf8.h"
#include "settings/ini_document.h"
#include "settings/ini_lines.h"

namespace talvoren {
namespace {

std::string_view skipLeadingControls(std::string_view text) {
  while (!text.empty() && static_cast<unsigned char>(text.front()) <= 32) text.remove_prefix(1);
  return text;
}

std::string_view withoutTrailingSpaces(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// How many bytes of code page 936 one character (UTF-8) takes in the buffer.
std::size_t bufferBytesOf(std::string_view character) {
  if (static_cast<unsigned char>(character.front()) < 0x80) return 1;
  if (const auto gbk = ini::encodeLine(character, IniEncoding::codePage936)) return gbk->size();
  // A character GBK lacks becomes "?" per UTF-16 unit, so a four-byte UTF-8 character, two units,
  // counts 2 and any other counts 1.
  return character.size() == 4 ? 2 : 1;
}

}  // namespace

std::string cutToIniValueBuffer(std::string_view text) {
  constexpr std::size_t kRoom = kIniValueBufferBytes - 1;
  // A character never takes more bytes in code page 936 than in UTF-8.
  if (text.size() <= kRoom) return std::string(text);
  // Made well-formed first so that utf8SequenceLength never gives 0 and the loop always moves on.
  const std::string wellFormed = wellFormedUtf8(text);
  std::size_t used = 0;
  std::size_t at = 0;
  while (at < wellFormed.size()) {
    std::size_t skip = 0;
    const std::size_t length = static_cast<unsigned char>(wellFormed[at]) < 0x80
                                   ? 1
                                   : utf8SequenceLength(wellFormed, at, skip);
    const std::size_t bytes = bufferBytesOf(std::string_view(wellFormed).substr(at, length));
    // Example: characters taking 2 GBK bytes each fill 10238 bytes after 5119 of them; one more
    // makes 10240, over the 10239 of room, so the cut falls there.
    if (used + bytes > kRoom) break;
    used += bytes;
    at += length;
  }
  return wellFormed.substr(0, at);
}

std::optional<std::string> storedIniValue(std::string_view path, std::string_view section,
                                          std::string_view key) {
  path = skipLeadingControls(path);
  section = skipLeadingControls(section);
  key = skipLeadingControls(key);
  // An empty path, section or key gives "" rather than nothing, so readIniValue returns "" and not
  // the fallback.
  if (path.empty() || section.empty() || key.empty()) return std::string();
  const FileContents contents = readWholeFile(std::string(path));
  const auto value = IniDocument::parse(contents.bytes).value(section, key);
  if (!value) return std::nullopt;
  return cutToIniValueBuffer(*value);
}

std::string readIniValue(std::string_view path, std::string_view section, std::string_view key,
                         std::string_view fallback) {
  const auto value = storedIniValue(path, section, key);
  return value ? *value : cutToIniValueBuffer(withoutTrailingSpaces(fallback));
}

FileWriteResult writeIniValue(std::string_view path, std::string_view section, std::string_view key,
                              std::string_view value) {
  const FileContents contents = readWholeFile(std::string(path));
  if (contents.status == FileReadStatus::unreadable) {
    return {false, "the settings file cannot be read, so it is left as it is"};
  }
  IniDocument document = IniDocument::parse(contents.bytes);
  // Names are checked here too, so a false from setValue can only mean the UTF-16 case that the
  // message names.
  if (!IniDocument::canHoldNames(section, key)) {
    return {false, "a section or key name that a settings file cannot hold"};
  }
  if (!document.setValue(section, key, value)) {
    return {false, "the text needs the settings file in UTF-16, and lines in it whose encoding is "
                   "not certain would be rewritten as a guess, so it is left as it is"};
  }
  return writeFileAtomically(std::string(path), document.bytes());
}

}  // namespace talvoren
