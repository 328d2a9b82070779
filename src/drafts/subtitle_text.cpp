#include "drafts/subtitle_text.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <optional>

#include "json/json_scanner.h"
#include "json/json_view.h"

namespace talvoren {
namespace {

bool isJsonBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool looksLikeJsonObject(const std::string& content) {
  const std::size_t first = content.find_first_not_of(" \t\r\n");
  if (first == std::string::npos || content[first] != '{') return false;
  std::size_t last = content.size() - 1;
  while (isJsonBlank(content[last])) --last;
  return content[last] == '}';
}

// The "text" member of a JSON object text read in one pass without a tree: whether it is a
// string; nothing when the scanner leaves the text to the parser.
std::optional<bool> scannedTextMember(const std::string& content, std::string& text) {
  JsonScanner scanner(content);
  bool isString = false;
  const bool read = scanner.readMembers({"text"}, [&](std::size_t) {
    isString = scanner.peek() == JsonScanner::Kind::string;  // the last "text" counts
    return isString ? scanner.readString(text) : scanner.skipValue();
  });
  if (!read || !scanner.finish()) return std::nullopt;
  return isString;
}

// The "text" member of a JSON object text, when it is a string.
bool textMember(const std::string& content, JsonScratch& scratch, std::string& text) {
  if (const std::optional<bool> scanned = scannedTextMember(content, text)) return *scanned;
  const std::optional<JsonView> tree = scratch.parse(content);
  std::string_view member;
  if (!tree || !tree->stringView(tree->member(tree->root(), "text"), member)) return false;
  text = member;
  return true;
}

// The editor's own style tags: only these are markup. Any other tag in a content (`<i>`, `<b>`)
// is the user's words. The editor nests a handful of them; bounding a run keeps the search for its
// closing tags cheap on any content, however it was made.
constexpr std::string_view kStyleTags[] = {"font",    "size",   "color",     "useLetterColor",
                                           "outline", "shadow", "background"};
constexpr std::size_t kMostTagsInARun = 16;
constexpr std::size_t kLongestTagName = 14;  // useLetterColor

bool isStyleTag(std::string_view name) {
  return std::find(std::begin(kStyleTags), std::end(kStyleTags), name) != std::end(kStyleTags);
}

bool isNameCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The tag name of an opening style tag at `at`, and where the tag ends; nothing when none is
// there. Only the name is checked: whatever stands after it up to the next '>' is its values.
bool openingTagAt(std::string_view text, std::size_t at, std::string_view& name, std::size_t& end) {
  if (at + 1 >= text.size() || text[at] != '<') return false;
  std::size_t after = at + 1;
  while (after < text.size() && after - at <= kLongestTagName && isNameCharacter(text[after])) {
    ++after;
  }
  if (after == text.size() || !isStyleTag(text.substr(at + 1, after - at - 1))) return false;
  const char next = text[after];
  if (next != '>' && next != '=' && next != ' ' && next != '\t') return false;
  const std::size_t close = text.find('>', after);
  if (close == std::string_view::npos) return false;
  name = text.substr(at + 1, after - at - 1);
  end = close + 1;
  return true;
}

bool opensRunAt(std::string_view text, std::size_t at) {
  std::string_view name;
  std::size_t end = 0;
  return openingTagAt(text, at, name, end);
}

struct StyledRun {
  std::string_view words;
  bool fontOnly = true;  // the bare form: its words carry no wrapper brackets
  std::size_t end = 0;
};

// The styled run at `at`. Its words end at the first place where its closing tags stand and are
// followed by the end or by the next run, so that words may hold '<', '>' and even tags.
bool styledRunAt(std::string_view text, std::size_t at, StyledRun& run) {
  // Bounded, so kept on the stack: this runs for every subtitle of a draft.
  std::array<std::string_view, kMostTagsInARun> names;
  std::size_t count = 0;
  std::string_view name;
  std::size_t end = 0;
  for (std::size_t next = at; openingTagAt(text, next, name, end); next = end) {
    if (count == kMostTagsInARun) return false;
    names[count++] = name;
  }
  if (count == 0) return false;
  const std::size_t wordsStart = end;
  std::array<char, kMostTagsInARun * (kLongestTagName + 3)> closingTags;
  std::size_t length = 0;
  for (std::size_t k = count; k-- > 0;) {
    closingTags[length++] = '<';
    closingTags[length++] = '/';
    names[k].copy(closingTags.data() + length, names[k].size());
    length += names[k].size();
    closingTags[length++] = '>';
  }
  const std::string_view closing(closingTags.data(), length);
  for (std::size_t close = text.find(closing, wordsStart); close != std::string_view::npos;
       close = text.find(closing, close + 1)) {
    const std::size_t after = close + closing.size();
    if (after == text.size() || opensRunAt(text, after)) {
      run.words = text.substr(wordsStart, close - wordsStart);
      run.fontOnly = std::all_of(names.begin(), names.begin() + count,
                                 [](std::string_view tag) { return tag == "font"; });
      run.end = after;
      return true;
    }
  }
  return false;
}

std::string_view withoutWrapper(const StyledRun& run) {
  const std::string_view words = run.words;
  if (run.fontOnly || words.size() < 2 || words.front() != '[' || words.back() != ']') {
    return words;
  }
  return words.substr(1, words.size() - 2);
}

}  // namespace

std::string textWithoutMarkup(std::string_view content) {
  std::string words;
  StyledRun run;
  for (std::size_t at = 0; at < content.size(); at = run.end) {
    if (!styledRunAt(content, at, run)) return std::string(content);
    words += withoutWrapper(run);
  }
  return content.empty() ? std::string() : words;
}

std::string subtitleText(const std::string& content, JsonScratch& scratch) {
  std::string text;
  if (looksLikeJsonObject(content) && textMember(content, scratch, text)) return text;
  return textWithoutMarkup(content);
}

}  // namespace talvoren
