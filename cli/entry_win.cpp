#include <windows.h>

#include <string>
#include <vector>

#include "extractor.h"
#include "own_console_notice.h"
#include "platform/console_output.h"
#include "platform/utf16.h"

namespace {

bool isConsole(DWORD standardHandle) {
  DWORD mode = 0;
  return GetConsoleMode(GetStdHandle(standardHandle), &mode) != 0;
}

// Started from Explorer, the extractor is the only process of a console whose window it shows;
// from a console window, or with no window for a script, it is not. Redirected input or output
// means a script is reading: nothing is said then and no key is awaited.
bool hasConsoleWindowOfItsOwn() {
  DWORD processes[2];
  if (GetConsoleProcessList(processes, 2) != 1) return false;
  const HWND window = GetConsoleWindow();
  return window != nullptr && IsWindowVisible(window) && isConsole(STD_INPUT_HANDLE) &&
         isConsole(STD_OUTPUT_HANDLE);
}

void waitForKeyPress() {
  const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  FlushConsoleInputBuffer(input);
  INPUT_RECORD record{};
  DWORD got = 0;
  while (ReadConsoleInputW(input, &record, 1, &got) && got == 1) {
    if (record.EventType == KEY_EVENT && record.Event.KeyEvent.bKeyDown) return;
  }
}

}  // namespace

// wmain: the arguments arrive as UTF-16 whatever the ANSI code page, so every file name survives.
int wmain(int argc, wchar_t** argv) {
  // A crash ends the process with its code instead of opening a dialog that waits for a click.
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) arguments.push_back(talvoren::toUtf8(argv[i]));
  if (!hasConsoleWindowOfItsOwn()) return talvoren::cli::runExtractor(arguments);

  using talvoren::StandardStream;
  int exitCode = 0;
  if (arguments.empty()) {
    talvoren::writeToStream(StandardStream::output, talvoren::cli::kCommandLineToolNotice);
  } else {
    exitCode = talvoren::cli::runExtractor(arguments);
  }
  talvoren::writeToStream(StandardStream::output, talvoren::cli::kPressAnyKeyToClose);
  SetConsoleTitleW(talvoren::cli::kWaitingTitle);
  waitForKeyPress();
  return exitCode;
}
