#include <windows.h>

#include <string>
#include <vector>

#include "extractor.h"
#include "platform/utf16.h"

// wmain: the arguments arrive as UTF-16 whatever the ANSI code page, so every file name survives.
int wmain(int argc, wchar_t** argv) {
  // A crash ends the process with its code instead of opening a dialog that waits for a click.
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) arguments.push_back(talvoren::toUtf8(argv[i]));
  return talvoren::cli::runExtractor(arguments);
}
