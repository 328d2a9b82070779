#pragma once

namespace talvoren::app {

// Puts the interval box and the timer in the state the selected auto-save mode asks for: only
// the timed mode enables the box and runs the timer with the box's interval.
void applyAutoSaveMode();

}  // namespace talvoren::app
