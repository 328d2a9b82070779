#pragma once

#include <span>
#include <string>

#include "command_line.h"
#include "drafts/subtitle_row.h"

namespace talvoren::cli {

// Prints the text tracks of the command line's one draft, or for a project of several live
// timelines those of each, under a line "timeline<tab>NAME", the main one first, parted by an
// empty line; the process's exit code.
int runShowTracks(const CommandLine& line);

// A header line, then a line per text track: its number, rows, captions, texts and first words,
// parted by tabs; the rows without a text track as track "-".
std::string trackListText(std::span<const SubtitleRow> rows);

}  // namespace talvoren::cli
