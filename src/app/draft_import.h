#pragma once

#include <string>

namespace talvoren::app {

// Reads the draft in `folder` (without a trailing backslash), or the project's other timeline
// `timelineId`, into the subtitle table, replacing its rows, and reports the outcome in part 0 of
// the status bar under the current draft name. The draft list is disabled while it runs and
// enabled again on every way out. When the draft gave rows (answered true) the main window is
// active with the focus on the table's first row.
bool importDraft(const std::string& folder, const std::string& timelineId = {});

}  // namespace talvoren::app
