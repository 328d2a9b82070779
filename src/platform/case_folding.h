#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace talvoren {

// Unicode's simple case folding (one character for one) for ASCII, Latin-1, Latin Extended-A and
// -B, Greek and Cyrillic; every other character is its own. Two names that fold alike name one
// file where the system does not tell letter case apart (Windows: "Ärger" and "ärger", "Δ" and
// "δ").
char32_t simpleCaseFold(char32_t c);

// The UTF-8 text with each character folded; ill-formed bytes stay as they are.
std::string caseFolded(std::string_view utf8);

// A character of a UTF-8 text and the byte it starts at. An ill-formed part counts as one
// character, U+FFFD, so that no search can match inside it.
struct TextCharacter {
  char32_t value = 0;
  std::size_t offset = 0;
};
// Each character of the text, folded as simpleCaseFold folds it where `fold` is set.
std::vector<TextCharacter> charactersOf(std::string_view utf8, bool fold);

}  // namespace talvoren
