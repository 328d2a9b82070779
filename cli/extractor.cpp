#include "extractor.h"

#include "command_line.h"
#include "extract_task.h"
#include "list_task.h"
#include "platform/console_output.h"
#include "show_tracks_task.h"
#include "talvoren/version.h"
#include "usage.h"

namespace talvoren::cli {

int usageError(const std::string& message) {
  writeToStream(StandardStream::error, std::string(kProgramName) + ": " + message + "\nTry '" +
                                           kProgramName + " --help' for more information.\n");
  return kExitUsage;
}

int runExtractor(std::span<const std::string> arguments) {
  const ParsedCommandLine parsed = parseCommandLine(arguments);
  if (!parsed.usageError.empty()) return usageError(parsed.usageError);
  const CommandLine& line = parsed.commandLine;
  switch (line.task) {
    case Task::help:
      return writeToStream(StandardStream::output, helpText()) ? 0 : 1;
    case Task::version:
      return writeToStream(StandardStream::output,
                           std::string(kProgramName) + " " + kProjectVersion + "\n")
                 ? 0
                 : 1;
    case Task::list:
      return runList(line);
    case Task::showTracks:
      return runShowTracks(line);
    case Task::extract:
      break;
  }
  return runExtract(line);
}

}  // namespace talvoren::cli
