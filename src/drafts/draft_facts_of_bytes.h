#pragma once

#include <optional>
#include <string_view>

#include "drafts/draft_facts.h"

namespace talvoren {

// The draft's facts read straight from its JSON text in one pass, without a tree: the values the
// rules need are decoded, everything else is only checked against the grammar. Gives the same
// facts as reading the loaded document would. Nothing when the text is one it does not take on:
// not well-formed UTF-8 without zero bytes, a top-level value that is no object, a fault in the
// JSON, very deep nesting, or a field the rules read holding an unusual kind of value (a content
// that is no string, a start that is a text); the caller then reads through the document, which
// also says what is wrong with a broken text.
std::optional<DraftFacts> draftFactsOfBytes(std::string_view text);

}  // namespace talvoren
