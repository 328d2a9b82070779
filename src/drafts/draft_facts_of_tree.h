#pragma once

#include "drafts/draft_facts.h"

namespace talvoren {

class JsonView;

// The facts of a draft loaded as a value tree. Knows where the fields stand, not what they mean.
DraftFacts draftFactsOfTree(const JsonView& draft);

}  // namespace talvoren
