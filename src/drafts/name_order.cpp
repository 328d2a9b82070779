#include "drafts/name_order.h"

namespace talvoren {
namespace {

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

unsigned char folded(char c) {
  return static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
}

// The run of digits at the start of `text`, without its leading zeros; `text` moves past it.
std::string_view takeNumber(std::string_view& text) {
  size_t end = 0;
  while (end < text.size() && isDigit(text[end])) ++end;
  std::string_view number = text.substr(0, end);
  text.remove_prefix(end);
  while (number.size() > 1 && number.front() == '0') number.remove_prefix(1);
  return number;
}

int compareNumbers(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  return a.compare(b);
}

int sign(int value) {
  return (value > 0) - (value < 0);
}

}  // namespace

int compareNamesAsCounted(std::string_view a, std::string_view b) {
  std::string_view left = a, right = b;
  while (!left.empty() && !right.empty()) {
    if (isDigit(left.front()) && isDigit(right.front())) {
      if (const int order = compareNumbers(takeNumber(left), takeNumber(right))) return order;
      continue;
    }
    // UTF-8 bytes in this order are the characters in the order of their code points.
    const unsigned char l = folded(left.front()), r = folded(right.front());
    if (l != r) return l < r ? -1 : 1;
    left.remove_prefix(1);
    right.remove_prefix(1);
  }
  if (left.size() != right.size()) return left.empty() ? -1 : 1;
  return sign(a.compare(b));
}

}  // namespace talvoren
