/*
 * Rewrites every line break of a text in one chosen form, and both public conversions share that
 * single pass.
 */
#include "platform/line_breaks.h"

namespace talvoren {
namespace {

std::string withBreaks(std::string_view text, std::string_view lineBreak) {
  std::string result;
  result.reserve(text.size() + text.size() / 8);
  for (std::size_t k = 0; k < text.size(); ++k) {
    // The CR of a CR LF pair is dropped, so the pair's LF gives one break: "a\r\nb" becomes "a", a
    // break, then "b".
    if (text[k] == '\r' && k + 1 < text.size() && text[k + 1] == '\n') continue;
    if (text[k] == '\r' || text[k] == '\n') {
      result += lineBreak;
    } else {
      result += text[k];
    }
  }
  return result;
}

}  // namespace

std::string withCrLfBreaks(std::string_view text) {
  return withBreaks(text, "\r\n");
}

std::string withLfBreaks(std::string_view text) {
  return withBreaks(text, "\n");
}

}  // namespace talvoren
