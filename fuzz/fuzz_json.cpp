// Loads any bytes as a JSON document and reads them back: no input may crash, hang or leak, and
// the JSON form of whatever loaded must read back as itself. The one-pass scanner, the parser and
// the document share one grammar and must agree: they take the same texts (but for bytes inside
// strings that are not UTF-8, which the scanner alone refuses), with the same values where the
// scanner reads them.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "json/json_document.h"
#include "json/json_engine.h"
#include "json/json_parser.h"
#include "json/json_scanner.h"
#include "json/json_view.h"
#include "json/json_writer.h"
#include "platform/utf8.h"

namespace {

using talvoren::JsonDocument;

void require(bool condition) {
  if (!condition) __builtin_trap();
}

// Reads the value at the scanner's cursor as the draft reader reads the members it wants, and says
// whether it equals the parser's: a string or a number must have the same value; every other kind
// is stepped over. False when the scanner leaves the value (a number out of range).
bool readScannedValue(talvoren::JsonScanner& scanner, const talvoren::JsonView& view,
                      talvoren::JsonView::Node node, bool& same) {
  using Kind = talvoren::JsonScanner::Kind;
  same = true;
  switch (scanner.peek()) {
    case Kind::string: {
      std::string scanned;
      std::string_view parsed;
      if (!scanner.readString(scanned)) return false;
      same = view.stringView(node, parsed) && scanned == parsed;
      return true;
    }
    case Kind::number: {
      double scanned = 0, parsed = 0;
      if (!scanner.readNumber(scanned)) return false;
      same = view.number(node, parsed) && scanned == parsed;
      return true;
    }
    default:
      return scanner.skipValue();
  }
}

// The scanner reads through whole what the parser parses and the document loads, and only that
// (the scanner refusing besides a text the parser mends); a member the scanner reads has the
// parser's value (the last of a repeated name, in both).
void requireScannerAgrees(const std::string& text) {
  talvoren::JsonScanner whole(text);
  const bool scanned = whole.skipValue() && whole.finish();
  talvoren::JsonEngine engine;
  const talvoren::JsonParseResult parsed = talvoren::parseJson(text, engine);
  require(!scanned || parsed.ok);
  if (parsed.ok && !scanned) require(talvoren::wellFormedUtf8(text) != text);
  JsonDocument document;
  document.load(text, true);
  const talvoren::LoadedText loaded = document.loadedText();
  require(parsed.ok ==
          (loaded == talvoren::LoadedText::value || loaded == talvoren::LoadedText::nullValue));
  if (!scanned || parsed.value.kind != talvoren::JsonKind::Object) return;
  talvoren::JsonScratch scratch;
  const std::optional<talvoren::JsonView> view = scratch.parse(text);
  require(view.has_value());
  for (uint32_t m = 0; m < parsed.value.size && m < 8; ++m) {
    const std::string name(engine.memberName(parsed.value, m));
    talvoren::JsonScanner scanner(text);
    bool same = true;
    const bool read = scanner.readMembers({name}, [&](std::size_t) {
      return readScannedValue(scanner, *view, view->member(view->root(), name), same);
    });
    require(!read || same);
  }
}

void requireRoundTrip(const std::string& json) {
  if (json.empty()) return;
  talvoren::JsonEngine engine;
  talvoren::JsonParseResult parsed = talvoren::parseJson(json, engine);
  if (!parsed.ok) __builtin_trap();
  std::string again;
  talvoren::appendJson(engine, parsed.value, again);
  if (again != json) __builtin_trap();
}

// A path naming a member in brackets, escaped as a single-quoted script text.
std::string memberPath(const std::string& base, const std::string& name) {
  std::string path = base + "['";
  for (char c : name) {
    if (c == '\'' || c == '\\') path += '\\';
    if (c == '\n') {
      path += "\\n";
      continue;
    }
    if (c == '\r') {
      path += "\\r";
      continue;
    }
    path += c;
  }
  return path + "']";
}

void readAll(JsonDocument& doc, const std::string& path) {
  std::vector<std::string> texts;
  doc.exists(path);
  doc.typeCode(path);
  doc.valueText(path);
  doc.valueText(path, true);
  doc.arrayCount(path);
  doc.memberNames(texts, path);
  doc.allValues(texts, path, true);
  doc.getNumber(path);
  doc.itemText(0, path, true);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  JsonDocument doc;
  talvoren::ScriptError error;
  doc.load(text, size % 2 == 0, &error);
  std::string json = doc.rootJson();
  requireRoundTrip(json);
  requireScannerAgrees(text);

  for (const char* path : {"", "[0]", "[0][1]", "a", "a.b", "materials.texts", "da.x", "data.x",
                           "length", "[0].length"})
    readAll(doc, path);
  std::vector<std::string> names;
  doc.memberNames(names);
  for (size_t i = 0; i < names.size() && i < 8; ++i) {
    // Relative, so that the root-name rule leaves it alone: every listed member is reachable.
    std::string path = memberPath("", names[i]);
    if (doc.typeCode(path) == -1) __builtin_trap();
    readAll(doc, path);
  }
  if (size < 256) readAll(doc, text);  // the bytes as a path

  auto member = doc.memberDocument("[0]");
  requireRoundTrip(member->rootJson());
  doc.setMember("fuzz", text, true);
  doc.setMember("", text, true);
  doc.addItem(text, "list", size % 3 == 0);
  doc.setItem(static_cast<int>(size % 7), "list", text, size % 2 == 0);
  doc.setByEval("[1]", text);
  doc.deleteMember("[0]");
  doc.removeItem(-1, "list");
  requireRoundTrip(doc.rootJson());
  return 0;
}
