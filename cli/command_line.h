#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "export/export_choices.h"

namespace talvoren::cli {

enum class Task { extract, list, help, version, showTracks };
enum class OutputFormat { srt, txt, vtt, ass, lrc, json };

// The program's save style of a format, which names its extension and lays its bytes out.
int saveStyleOf(OutputFormat format);

inline constexpr char kProgramName[] = "talvoren-extract";
inline constexpr char kStandardOutput[] = "-";

// What the command line asks for, once it is known to make sense.
struct CommandLine {
  Task task = Task::extract;
  OutputFormat format = OutputFormat::srt;
  bool allDrafts = false;         // --all: the operands are roots whose sub-folders are drafts
  bool unixText = false;          // --unix: LF line breaks and no byte-order mark
  bool allTimelines = false;      // --timelines: a project's other live timelines too
  unsigned jobs = 0;              // 0: one per processor
  std::string outputFile;         // -o; kStandardOutput for standard output; "" when not given
  std::string outputFolder;       // --output-dir; "" for the current folder
  std::string correctionsFolder;  // --corrections: the desktop program's kept corrections
  std::vector<std::string> operands;
  // --captions-only, --tracks, --merge-same-time, --by-track
  ExportChoices choices;
};

struct ParsedCommandLine {
  CommandLine commandLine;
  std::string usageError;  // empty when the command line is usable
};

// Reads the arguments that follow the program name. Options may stand before or after the
// operands; "--" ends the options. --help and --version win over everything else.
ParsedCommandLine parseCommandLine(std::span<const std::string> arguments);

// The --help text.
std::string_view helpText();

}  // namespace talvoren::cli
