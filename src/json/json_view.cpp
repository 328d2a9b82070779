/*
 * Answers JsonView's questions straight from a JsonEngine's value tree. Each call takes a Node, a
 * pointer to one of the engine's values, and answers nullptr, false or 0 for an absent node, so
 * lookups chain, as member(member(root(), "a"), "b"), with no check between steps. A value of kind
 * Undefined becomes nullptr through present and so reads as absent. JsonScratch keeps one engine
 * that each parse resets and refills, and every view it hands out shares that engine.
 */
#include "json/json_view.h"

#include "json/json_document.h"
#include "json/json_engine.h"
#include "json/json_parser.h"
#include "json/json_writer.h"
#include "platform/number_text.h"

namespace talvoren {
namespace {

JsonView::Node present(const JsonValue& value) {
  return value.kind == JsonKind::Undefined ? nullptr : &value;
}

}  // namespace

JsonView::JsonView(JsonDocument& document) : engine_(document.engineObject()) {}

JsonView::Node JsonView::root() const {
  return engine_ ? present(engine_->root()) : nullptr;
}

JsonView::Node JsonView::member(Node from, std::string_view name, uint32_t* hint) const {
  if (!from || from->kind != JsonKind::Object) return nullptr;
  // Names are unique in a loaded object, so a name found at the hint is the one.
  if (hint && *hint < from->size && engine_->memberName(*from, *hint) == name) {
    return present(engine_->node(JsonEngine::memberId(*from, *hint)));
  }
  // Linear: draft objects hold a few dozen members.
  for (uint32_t m = 0; m < from->size; ++m) {
    if (engine_->memberName(*from, m) == name) {
      // The hint moves only when the scan finds the name; a name that is not there leaves it as it
      // was.
      if (hint) *hint = m;
      return present(engine_->node(JsonEngine::memberId(*from, m)));
    }
  }
  return nullptr;
}

JsonView::Node JsonView::element(Node from, uint32_t index) const {
  if (!from) return nullptr;
  if (from->kind == JsonKind::Array) {
    return index < from->size ? present(engine_->node(JsonEngine::elementId(*from, index)))
                              : nullptr;
  }
  // An object is read by the index's text, so index 3 asks for member "3"; any other kind gets
  // nullptr from member's kind check.
  return member(from, integerToText(index));
}

bool JsonView::isNull(Node value) const {
  return value && value->kind == JsonKind::Null;
}

bool JsonView::isObject(Node value) const {
  return value && value->kind == JsonKind::Object;
}

uint32_t JsonView::count(Node array) const {
  return array && array->kind == JsonKind::Array ? array->size : 0;
}

bool JsonView::isArray(Node value) const {
  return value && value->kind == JsonKind::Array;
}

std::string JsonView::text(Node value) const {
  std::string out;
  if (value) appendPlainText(*engine_, *value, out);
  return out;
}

bool JsonView::stringView(Node value, std::string_view& out) const {
  if (!value || value->kind != JsonKind::String) return false;
  out = engine_->text(*value);
  return true;
}

bool JsonView::number(Node value, double& out) const {
  if (!value || value->kind != JsonKind::Number) return false;
  out = value->number;
  return true;
}

JsonScratch::JsonScratch() : engine_(std::make_shared<JsonEngine>()) {}

std::optional<JsonView> JsonScratch::parse(std::string_view text) {
  // Reset comes first, so earlier views from this scratch, which share the engine, see the new
  // tree, or an emptied one when the text fails; the root is set only on success.
  engine_->reset();
  const JsonParseResult parsed = parseJson(text, *engine_);
  if (!parsed.ok) return std::nullopt;
  engine_->setRoot(parsed.value);
  return JsonView(engine_);
}

}  // namespace talvoren
