#pragma once

#include "command_line.h"

namespace talvoren::cli {

// Prints the draft folders of the command line's root, or of the editor's own draft folder when
// none is given; the process's exit code.
int runList(const CommandLine& line);

// "NAME<tab>PATH" and a line break for each draft folder in the system's order, a tab, a line
// break or a control character in either written as C writes it in a string ("\t", "\n"). A
// project of several live timelines has "<tab>TIMELINE" for each before the line break, the main
// one first.
std::string draftListText(const std::string& folderText);

}  // namespace talvoren::cli
