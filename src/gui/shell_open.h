#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace talvoren::gui {

// Asks the shell to "open" a path in a normal window: a folder opens in the file manager. What the
// shell makes of it is not looked at.
void openInShell(std::string_view path);

// The shell the program asks: openInShell, unless a test has put its own here.
using ShellOpener = std::function<void(std::string_view path)>;
ShellOpener& shellOpener();

}  // namespace talvoren::gui
