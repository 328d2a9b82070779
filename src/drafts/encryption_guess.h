#pragma once

#include <string_view>

namespace talvoren {

// Whether bytes that did not load as JSON look like an encrypted draft rather than broken JSON
// text. The newest editor versions write drafts that are binary or one long base64-like line.
// Judged on the first few kilobytes: the text does not start with '{' or '[' and it is either
// mostly not text (control bytes, bytes that are not UTF-8) or almost only base64 characters.
bool looksEncrypted(std::string_view bytes);

// No bytes, or only zero bytes: what is left of a file whose writer stopped before its data was on
// the disk.
bool isEmptyOrZeros(std::string_view bytes);

// Whether bytes that did not load look like UTF-16 text: a UTF-16 byte-order mark, or in the first
// bytes nearly every pair one zero byte and one ASCII character, as JSON text in UTF-16 is.
bool looksUtf16(std::string_view bytes);

// Whether text that is not all UTF-8 is mostly in another encoding (GBK, Latin-1: saved by
// another tool) rather than UTF-8 with a few broken bytes: its ill-formed sequences outnumber its
// well-formed characters beyond ASCII, and there are more than a few.
bool mostlyNotUtf8(std::string_view bytes);

}  // namespace talvoren
