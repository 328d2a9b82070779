#pragma once

#include <optional>
#include <string_view>

#include "drafts/draft_facts.h"

namespace talvoren {

class JsonView;

// A draft's facts, by one set of rules that reads them either way: straight from the JSON text in
// one pass, or from the document that loaded it. Both give the same facts for the same text.

// From the text, without a tree: the values the rules need are decoded, everything else is only
// checked against the grammar. Nothing when the text is one the scanner leaves to the document: a
// fault in the JSON (the document says what is wrong), bytes that are not well-formed UTF-8 (the
// document replaces them, and counts them), or a string at the top, which the document's eval form
// reads once more as a JSON text.
std::optional<DraftFacts> draftFactsOfBytes(std::string_view text);

// From a loaded value tree.
DraftFacts draftFactsOfTree(const JsonView& draft);

}  // namespace talvoren
