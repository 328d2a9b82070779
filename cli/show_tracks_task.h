#pragma once

#include <span>
#include <string>

#include "command_line.h"
#include "drafts/subtitle_row.h"

namespace talvoren::cli {

// Prints the text tracks of the command line's one draft; the process's exit code.
int runShowTracks(const CommandLine& line);

// A header line, then a line per text track: its number, rows, captions, texts and first words,
// parted by tabs; the rows without a text track as track "-".
std::string trackListText(std::span<const SubtitleRow> rows);

}  // namespace talvoren::cli
