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
#include "platform/utf16.h"
#include "temp_folder.h"

namespace talvoren::test {
namespace {

namespace fs = std::filesystem;

struct Handle {
  HANDLE value = nullptr;
  ~Handle() {
    if (value) CloseHandle(value);
  }
};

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
  Handle readEnd, writeEnd;
  if (!CreatePipe(&readEnd.value, &writeEnd.value, &inherit, 0)) return {};
  SetHandleInformation(readEnd.value, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = writeEnd.value;
  startup.hStdError = writeEnd.value;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  std::wstring line = L"\"" + toUtf16(TALVOREN_EXTRACT_PATH) + L"\" " + commandLine;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr,
                      folder.wstring().c_str(), &startup, &process)) {
    return {};
  }
  CloseHandle(writeEnd.value);
  writeEnd.value = nullptr;
  PipeRun run;
  run.out = drain(readEnd.value);
  WaitForSingleObject(process.hProcess, INFINITE);
  GetExitCodeProcess(process.hProcess, &run.exitCode);
  CloseHandle(process.hProcess);
  CloseHandle(process.hThread);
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

}  // namespace
}  // namespace talvoren::test
