#include "extractor.h"

#include <exception>
#include <new>

#include "command_line.h"
#include "extract_task.h"
#include "list_task.h"
#include "platform/console_output.h"
#include "platform/system_message.h"
#include "reporter.h"
#include "show_tracks_task.h"
#include "talvoren/version.h"
#include "usage.h"

namespace talvoren::cli {

int usageError(const std::string& message) {
  writeToStream(StandardStream::error, std::string(kProgramName) + ": " + message + "\nTry '" +
                                           kProgramName + " --help' for more information.\n");
  return kExitUsage;
}

namespace {

int runTask(std::span<const std::string> arguments) {
  const ParsedCommandLine parsed = parseCommandLine(arguments);
  if (!parsed.usageError.empty()) return usageError(parsed.usageError);
  const CommandLine& line = parsed.commandLine;
  switch (line.task) {
    case Task::help:
      return writeOutputOrSayWhy(helpText());
    case Task::version:
      return writeOutputOrSayWhy(std::string(kProgramName) + " " + kProjectVersion + "\n");
    case Task::list:
      return runList(line);
    case Task::showTracks:
      return runShowTracks(line);
    case Task::extract:
      break;
  }
  return runExtract(line);
}

}  // namespace

int runExtractor(std::span<const std::string> arguments) {
  // What a draft throws is that draft's problem; what is left (memory for the list of drafts, say)
  // ends the run with a line that says so, never with an abort.
  try {
    return runTask(arguments);
  } catch (const std::bad_alloc&) {
    writeToStream(StandardStream::error,
                  std::string(kProgramName) + ": " + outOfMemoryMessage() + "\n");
  } catch (const std::exception& error) {
    writeToStream(StandardStream::error, std::string(kProgramName) + ": " + error.what() + "\n");
  }
  return 1;
}

}  // namespace talvoren::cli
