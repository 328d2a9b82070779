/*
 * Reads a value already parsed into the engine's pools through the same calls a reader makes on
 * JsonScanner, so one reader can walk a tree as it walks a text. The cursor at_ points at the
 * current node, and only the object and array walks move it: to each child in turn for the
 * callback, then back to the container.
 */
#include "json/json_tree_reader.h"

#include <algorithm>

#include "json/json_engine.h"

namespace talvoren {

JsonTreeReader::JsonTreeReader(const JsonView& view) : engine_(view.engine_), at_(view.root()) {}

SiblingMembers& JsonTreeReader::noSiblings() {
  // thread_local gives each thread its own instance, so readers on different threads never share
  // its vectors.
  thread_local SiblingMembers unused;
  return unused;
}

JsonTreeReader::Kind JsonTreeReader::peek() const {
  if (!at_) return Kind::none;
  // Null and Boolean both read as literal, as in the scanner's peek; Undefined reads as none.
  switch (at_->kind) {
    case JsonKind::Object:
      return Kind::object;
    case JsonKind::Array:
      return Kind::array;
    case JsonKind::String:
      return Kind::string;
    case JsonKind::Number:
      return Kind::number;
    case JsonKind::Null:
    case JsonKind::Boolean:
      return Kind::literal;
    case JsonKind::Undefined:
      return Kind::none;
  }
  return Kind::none;
}

// Unlike the scanner, nothing is consumed: the cursor stays on this node whatever the answer.
bool JsonTreeReader::readNull() {
  return at_ && at_->kind == JsonKind::Null;
}

bool JsonTreeReader::readBoolean(bool& out) {
  if (!at_ || at_->kind != JsonKind::Boolean) return false;
  out = at_->boolean;
  return true;
}

bool JsonTreeReader::readString(std::string& out) {
  if (!at_ || at_->kind != JsonKind::String) return false;
  out.assign(engine_->text(*at_));
  return true;
}

bool JsonTreeReader::readNumber(double& out) {
  if (!at_ || at_->kind != JsonKind::Number) return false;
  out = at_->number;
  return true;
}

bool JsonTreeReader::readObjectMembers(std::initializer_list<std::string_view> wanted,
                                       void* onMember, Call call) {
  const JsonValue* const object = at_;
  if (!object || object->kind != JsonKind::Object) return false;
  // Members come in the object's own order, not in wanted's; the callback gets the index into
  // wanted, so with wanted {"id", "name"} a member "name" gives 1.
  for (uint32_t m = 0; m < object->size; ++m) {
    const auto found = std::find(wanted.begin(), wanted.end(), engine_->memberName(*object, m));
    if (found == wanted.end()) continue;
    at_ = &engine_->node(JsonEngine::memberId(*object, m));
    if (at_->kind == JsonKind::Undefined) continue;  // absent, as a member path reads it
    if (!call(onMember, static_cast<std::size_t>(found - wanted.begin()))) return false;
  }
  // Set back so that the caller's next call sees the object, not its last wanted member.
  at_ = object;
  return true;
}

bool JsonTreeReader::readArrayElements(void* onElement, Call call) {
  const JsonValue* const array = at_;
  if (!array || array->kind != JsonKind::Array) return false;
  for (uint32_t k = 0; k < array->size; ++k) {
    at_ = &engine_->node(JsonEngine::elementId(*array, k));
    if (!call(onElement, k)) return false;
  }
  at_ = array;
  return true;
}

}  // namespace talvoren
