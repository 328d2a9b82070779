// talvoren-extract.exe on Windows: arguments through wmain in UTF-16, and bytes into a pipe
// unchanged (no text-mode line breaks, no code page conversion).
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "drafts/draft_reading.h"
#include "export/export_text.h"
#include "json/json_document.h"
#include "own_console_notice.h"
#include "platform/owned_handle_win.h"
#include "platform/utf16.h"
#include "temp_folder.h"

namespace talvoren::test {
namespace {

namespace fs = std::filesystem;

struct PipeRun {
  DWORD exitCode = 1234;
  std::string out;
};

std::string drain(HANDLE pipe) {
  std::string bytes;
  char buffer[4096];
  DWORD got = 0;
  while (ReadFile(pipe, buffer, sizeof buffer, &got, nullptr) && got > 0) bytes.append(buffer, got);
  return bytes;
}

// Runs talvoren-extract.exe with `commandLine` after its name, standard output into a pipe.
PipeRun runWithPipe(const std::wstring& commandLine, const fs::path& folder) {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE reading = nullptr, writing = nullptr;
  if (!CreatePipe(&reading, &writing, &inherit, 0)) return {};
  const OwnedHandle readEnd(reading);
  OwnedHandle writeEnd(writing);
  SetHandleInformation(readEnd.get(), HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = writeEnd.get();
  startup.hStdError = writeEnd.get();
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  std::wstring line = L"\"" + toUtf16(TALVOREN_EXTRACT_PATH) + L"\" " + commandLine;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr,
                      folder.wstring().c_str(), &startup, &process)) {
    return {};
  }
  const OwnedHandle child(process.hProcess), childThread(process.hThread);
  writeEnd.reset();
  PipeRun run;
  run.out = drain(readEnd.get());
  WaitForSingleObject(child.get(), INFINITE);
  GetExitCodeProcess(child.get(), &run.exitCode);
  return run;
}

std::string savedBytes(const std::string& folder) {
  JsonDocument document;
  return exportFileBytes(buildExportText(readDraftFolder(folder, document).rows, 1));
}

std::string fileText(const fs::path& file) {
  std::ifstream stream(file, std::ios::binary);
  std::ostringstream text;
  text << stream.rdbuf();
  return text.str();
}

TEST(ExtractorOnWindows, StandardOutputIntoAPipeIsTheFileBytes) {
  TempFolder here;
  const std::string draft = std::string(TALVOREN_FIXTURES_DIR) + "\\drafts\\positional-plain";
  const PipeRun run = runWithPipe(L"-o - \"" + toUtf16(draft) + L"\"", here.path());
  EXPECT_EQ(run.exitCode, 0u);
  EXPECT_EQ(run.out, savedBytes(draft));
}

TEST(ExtractorOnWindows, ChineseFolderNamesReachTheOutputFile) {
  TempFolder drafts, out;
  const fs::path draft = drafts.makeFolder("草稿 😀");
  fs::copy_file(
      fs::path(TALVOREN_FIXTURES_DIR) / "drafts" / "positional-plain" / "draft_content.json",
      draft / "draft_content.json");
  const PipeRun run = runWithPipe(
      L"\"" + draft.wstring() + L"\" --output-dir \"" + out.path().wstring() + L"\"", out.path());
  EXPECT_EQ(run.exitCode, 0u) << run.out;
  EXPECT_EQ(fileText(out.path() / fs::path(u8"草稿 😀.srt")), savedBytes(TempFolder::utf8(draft)));
}

TEST(ExtractorOnWindows, ProblemLinesNameTheDraftInUtf8) {
  TempFolder here;
  const fs::path missing = here.path() / fs::path(u8"无 草稿");
  const PipeRun run = runWithPipe(L"\"" + missing.wstring() + L"\"", here.path());
  EXPECT_EQ(run.exitCode, 1u);
  EXPECT_EQ(run.out, "talvoren-extract: " + TempFolder::utf8(missing) + ": no such folder\n");
}

// Windows does not tell letter case apart in file names: two drafts whose names differ only in
// case would write one file, the second over the first. The second is refused as for equal names,
// and names the file it would have replaced.
TEST(ExtractorOnWindows, NamesThatDifferOnlyInCaseClash) {
  TempFolder drafts, out;
  const fs::path fixtures = fs::path(TALVOREN_FIXTURES_DIR) / "drafts";
  const fs::path first = drafts.makeFolder("a\\Clip"), second = drafts.makeFolder("b\\clip");
  fs::copy_file(fixtures / "positional-plain" / "draft_content.json", first / "draft_content.json");
  fs::copy_file(fixtures / "text-tracks-5-and-6" / "draft_content.json",
                second / "draft_content.json");
  const PipeRun run = runWithPipe(
      L"\"" + first.wstring() + L"\" \"" + second.wstring() + L"\" --output-dir subs", out.path());
  EXPECT_EQ(run.exitCode, 1u);
  EXPECT_EQ(run.out, "talvoren-extract: " + TempFolder::utf8(second) +
                         ": its output file subs\\clip.srt is that of " + TempFolder::utf8(first) +
                         " already; not written\n");
  EXPECT_EQ(TempFolder::namesIn(out.path() / "subs"), std::vector<std::string>{"Clip.srt"});
  EXPECT_EQ(fileText(out.path() / "subs" / "Clip.srt"), savedBytes(TempFolder::utf8(first)));
}

// A file with the read-only attribute is left as it is, with the system's reason. (Wine would let
// the rename replace it.)
TEST(ExtractorOnWindows, AReadOnlyOutputIsLeftAsItIs) {
  TempFolder here;
  const std::string draft = std::string(TALVOREN_FIXTURES_DIR) + "\\drafts\\positional-plain";
  const fs::path file = here.writeFile("ro.srt", "kept");
  ASSERT_TRUE(SetFileAttributesW(file.wstring().c_str(), FILE_ATTRIBUTE_READONLY));
  const PipeRun run = runWithPipe(L"\"" + toUtf16(draft) + L"\" -o ro.srt", here.path());
  SetFileAttributesW(file.wstring().c_str(), FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(run.exitCode, 1u);
  const std::string start = "talvoren-extract: " + draft + ": cannot write ro.srt: ";
  EXPECT_EQ(run.out.substr(0, start.size()), start);
  EXPECT_GT(run.out.size(), start.size() + 1) << "the system's reason follows";
  EXPECT_EQ(fileText(file), "kept");
  EXPECT_EQ(here.names(), std::vector<std::string>{"ro.srt"});
}

// What the console of process `id` shows, read through this process's own attachment to it; empty
// while the process has no console yet.
std::wstring consoleText(DWORD id) {
  FreeConsole();
  if (!AttachConsole(id)) return {};
  std::wstring text;
  const OwnedHandle screen(CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                       0, nullptr));
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (screen && GetConsoleScreenBufferInfo(screen.get(), &info)) {
    text.resize(static_cast<std::size_t>(info.dwSize.X) * (info.dwCursorPosition.Y + 1));
    DWORD got = 0;
    ReadConsoleOutputCharacterW(screen.get(), text.data(), static_cast<DWORD>(text.size()), {0, 0},
                                &got);
    text.resize(got);
  }
  return text;
}

void pressKeyIn(DWORD id) {
  FreeConsole();
  ASSERT_TRUE(AttachConsole(id));
  OwnedHandle input(CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE,
                                FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                                nullptr));
  ASSERT_TRUE(input);
  INPUT_RECORD key[2]{};
  for (int i = 0; i < 2; ++i) {
    key[i].EventType = KEY_EVENT;
    key[i].Event.KeyEvent.bKeyDown = i == 0;
    key[i].Event.KeyEvent.wRepeatCount = 1;
    key[i].Event.KeyEvent.wVirtualKeyCode = 'A';
    key[i].Event.KeyEvent.uChar.UnicodeChar = L'a';
  }
  DWORD wrote = 0;
  EXPECT_TRUE(WriteConsoleInputW(input.get(), key, 2, &wrote));
  input.reset();
  FreeConsole();
}

// A double-click in Explorer starts the extractor in a console window of its own, which closes
// the moment it ends: it says that it is a command-line tool and waits for a key first.
TEST(ExtractorOnWindows, StartedInAConsoleOfItsOwnItSaysWhatItIsAndWaitsForAKey) {
  TempFolder here;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  std::wstring line = L"\"" + toUtf16(TALVOREN_EXTRACT_PATH) + L"\"";
  PROCESS_INFORMATION process{};
  ASSERT_TRUE(CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, CREATE_NEW_CONSOLE,
                             nullptr, here.path().wstring().c_str(), &startup, &process));
  const OwnedHandle processHandle(process.hProcess), threadHandle(process.hThread);
  struct EndedOnFailure {
    HANDLE process;
    ~EndedOnFailure() { TerminateProcess(process, 1); }
  } endedOnFailure{process.hProcess};
  // Attaching to its console before it has looked at who shares it would change what it sees;
  // the title it gives its window once it waits says it has, and needs no attaching to read.
  bool waiting = false;
  for (int look = 0; look < 3000 && !waiting; ++look) {
    if (WaitForSingleObject(process.hProcess, 10) == WAIT_OBJECT_0) break;
    waiting = FindWindowW(nullptr, cli::kWaitingTitle) != nullptr;
  }
  ASSERT_TRUE(waiting) << "no console window titled as waiting for a key";
  const std::wstring shown = consoleText(process.dwProcessId);
  EXPECT_NE(shown.find(L"Talvoren.exe"), std::wstring::npos) << toUtf8(shown);
  EXPECT_NE(shown.find(L"command-line tool"), std::wstring::npos) << toUtf8(shown);
  EXPECT_EQ(WaitForSingleObject(process.hProcess, 0), static_cast<DWORD>(WAIT_TIMEOUT))
      << "it ended without waiting for a key";
  pressKeyIn(process.dwProcessId);
  EXPECT_EQ(WaitForSingleObject(process.hProcess, 30000), static_cast<DWORD>(WAIT_OBJECT_0));
  DWORD exitCode = 1234;
  GetExitCodeProcess(process.hProcess, &exitCode);
  EXPECT_EQ(exitCode, 0u);
}

}  // namespace
}  // namespace talvoren::test
