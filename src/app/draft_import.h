#pragma once

#include <string>

namespace talvoren::app {

// Reads the draft in `folder` (without a trailing backslash), or the project's other timeline
// `timelineId`, into the subtitle table, replacing its rows, and reports the outcome in part 0 of
// the status bar under the current draft name. The draft list is disabled while it runs and
// enabled again on every way out. True when the draft gave rows.
bool importDraft(const std::string& folder, const std::string& timelineId = {});

}  // namespace talvoren::app
