#pragma once

#include <optional>

#include "gui/form.h"

namespace talvoren::app {

// The table of the draft list window and its one control, the draft list 列表框.
gui::WindowSpec draftListWindowSpec();

// Builds the draft list window, binds its events and loads it beside the main window, replacing
// any draft list window loaded before. Its created handler has placed it and started the listing
// of the drafts when this returns. False when the window could not be created.
bool loadDraftListWindow();

// Moves the draft list window's frame to (left, top) and makes it `height` tall, its list keeping
// its margins.
void setDraftListWindowFrame(int left, int top, int height);

// The OS generation code of the version numbers the system reports to this process, read once.
int osGenerationCode();
// A seam for tests: the window is placed as for this code from now on; nullopt returns to the
// system's own.
void overrideOsGenerationCode(std::optional<int> code);

}  // namespace talvoren::app
