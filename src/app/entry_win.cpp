/*
 * Windows entry point, passing the program's exit code through finishProgram.
 */
#include <windows.h>

#include "app/program.h"
#include "gui/run_time.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  return talvoren::gui::finishProgram(talvoren::app::main());
}
