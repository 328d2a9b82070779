#pragma once

#include <memory>
#include <string>

#include "gui/form.h"

namespace talvoren::app {

// The table of the main window and its controls.
gui::WindowSpec mainWindowSpec();

// Builds the main window, binds its events to their handlers and loads it (its created event,
// the start sequence, has run when this returns). False when the window could not be created.
bool loadMainWindow();
// Sizes the time and track columns to their widest texts (or the widths the user gave them) and
// the status bar's parts to theirs and to the window, in the fonts the controls really use; the
// start sequence does, once the texts are set.
void fitToTheirTexts();
// The status bar's first part takes the width the window's new size gives it.
void fitToTheWindow();

// The main window form, valid after loadMainWindow.
gui::Form& mainWindow();
// The status bar's first part: what the last save or batch did.
void showStatusText(const std::string& text);

// The draft list window, when one has been loaded; nullptr before.
gui::Form* draftListWindow();
// Takes over the draft list window; the main window keeps its active look while it is active.
void adoptDraftListWindow(std::unique_ptr<gui::Form> window);

}  // namespace talvoren::app
