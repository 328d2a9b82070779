#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace talvoren {

class JsonDocument;
class JsonEngine;
struct JsonValue;

// The JSON room's read-only view of a value tree, for readers that walk many values. The document's
// member paths are the general way in; a reader of thousands of values per draft comes here
// instead, because building and parsing a path text per value costs more than the load itself.
// Each step answers as the member paths do ("materials.texts[3].content" is member, member,
// element, member). The view shares the tree it reads, so it stays valid when the document loads
// another text.
class JsonView {
 public:
  using Node = const JsonValue*;  // nullptr: absent (or a property of null or of a non-object)

  // The tree the document holds now; an empty view when it holds none.
  explicit JsonView(JsonDocument& document);

  Node root() const;
  // `hint`, when given, is where the name stood in the last object asked: the objects of one
  // array share their layout, so the first look usually finds it.
  Node member(Node from, std::string_view name, uint32_t* hint = nullptr) const;
  // An array's element, or the member an index names in an object, as a script reads from[i].
  Node element(Node from, uint32_t index) const;
  bool isNull(Node value) const;
  bool isObject(Node value) const;
  // An array's length; 0 for anything else.
  uint32_t count(Node array) const;
  bool isArray(Node value) const;
  // The plain value text: a string as it is, a number as a script writes it; empty for absent
  // and null.
  std::string text(Node value) const;
  // A string's bytes without a copy; nothing for every other kind.
  bool stringView(Node value, std::string_view& out) const;
  // A number's value without a text in between; nothing for every other kind.
  bool number(Node value, double& out) const;

 private:
  friend class JsonScratch;
  friend class JsonTreeReader;
  explicit JsonView(std::shared_ptr<const JsonEngine> engine) : engine_(std::move(engine)) {}

  std::shared_ptr<const JsonEngine> engine_;
};

// Parses many small JSON texts one after another (the rich-text contents of a draft) into one
// tree that each parse replaces, so that reading them costs no allocation per text.
class JsonScratch {
 public:
  JsonScratch();
  // The view of `text`'s tree, valid until the next parse; nothing when the text is no JSON.
  std::optional<JsonView> parse(std::string_view text);

 private:
  std::shared_ptr<JsonEngine> engine_;
};

}  // namespace talvoren
