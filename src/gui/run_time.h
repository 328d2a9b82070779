#pragma once

#include <string>

namespace talvoren::gui {

// Enters the user-interface thread into a single-threaded OLE apartment, makes the run directory
// the current directory, registers the window classes. Call once, on the user-interface thread.
void initialiseRunTime();
bool isUserInterfaceThread();

// Runs until no loaded window is left; answers the exit code the loop ended with.
int runMessageLoop();
// Dispatches what is queued now, then returns.
void processPendingEvents();
// Both loops hand key messages for a top-level window with WS_EX_CONTROLPARENT to its shortcuts
// (an accelerator table in this window property) and then to the dialog manager.
inline constexpr wchar_t kShortcutsProperty[] = L"TalvorenShortcuts";
// The control of a top-level window that last had the keyboard focus, kept in this window property
// so that the window can give it back when it is activated again.
inline constexpr wchar_t kLastFocusProperty[] = L"TalvorenLastFocus";
// Tab and Shift+Tab are first offered to the top-level window in this message (wParam: nonzero
// for Shift+Tab); it answers nonzero when it moved the focus itself, in its own order.
inline constexpr unsigned kTabKeyMessage = 0x8000 + 0x101;  // WM_APP + 0x101

using ExitRoutine = void (*)();
// One entry per routine; registering it again adds nothing.
void registerExitRoutine(ExitRoutine routine);
// The exit procedure: runs the exit routines in the order of registration, leaves OLE and answers
// `exitCode`.
int finishProgram(int exitCode);
// Empties the exit-routine list and ends the process with exit code -1.
[[noreturn]] void fatalError();

// The executable's folder without a trailing backslash, and the executable's file name.
std::string runDirectory();
std::string executableFileName();

// Top-level windows loaded by forms and not yet destroyed.
int loadedWindowCount();
void noteWindowLoaded();
// When the last loaded window is gone the loop ends.
void noteWindowGone();

}  // namespace talvoren::gui
