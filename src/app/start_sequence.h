#pragma once

#include <string>

namespace talvoren::app {

// The FileVersion of the program's own version resource (e.g. "2.1.0.0"); "" without one.
std::string versionText();

}  // namespace talvoren::app
