#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace talvoren::test {

// Longer than any run of the tests needs, even under the sanitizers: a run that waits for ever (on
// a FIFO, say) ends as a failure instead of holding the test until ctest gives up on it.
constexpr unsigned kRunDeadlineSeconds = 300;

struct ProcessResult {
  int exitCode = -1;  // -1: did not end normally, or ended at the deadline
  std::string out;    // standard output
  std::string err;    // standard error
};

inline std::string fileText(const std::filesystem::path& file) {
  std::ifstream stream(file, std::ios::binary);
  std::ostringstream text;
  text << stream.rdbuf();
  return text.str();
}

// Everything a pseudo-terminal holds once its only writer has ended.
inline std::string terminalText(int terminal) {
  std::string text;
  fcntl(terminal, F_SETFL, O_NONBLOCK);
  char buffer[4096];
  while (true) {
    const ssize_t got = read(terminal, buffer, sizeof buffer);
    if (got > 0) {
      text.append(buffer, static_cast<std::size_t>(got));
    } else if (got == 0 || errno != EINTR) {
      break;
    }
  }
  close(terminal);
  return text;
}

// Runs the program at `program` (a full path) in `folder` with `arguments`, standard output and
// error going to files beside the run (so neither can block the other) and standard input empty.
// `environment` entries ("NAME=value") replace or add to this process's environment. With
// `errorTerminal` standard error is a pseudo-terminal instead, and `err` holds what it showed. With
// `standardOutput` standard output goes to that file instead, and `out` is empty.
inline ProcessResult runProgram(const std::string& program,
                                const std::vector<std::string>& arguments,
                                const std::filesystem::path& folder,
                                const std::vector<std::string>& environment = {},
                                bool errorTerminal = false,
                                const std::string& standardOutput = {}) {
  const std::filesystem::path outFile =
      folder.parent_path() / (folder.filename().string() + ".out");
  const std::filesystem::path errFile =
      folder.parent_path() / (folder.filename().string() + ".err");
  // Everything the child needs is made before fork: after it only async-signal-safe calls.
  std::vector<std::string> argumentTexts{program};
  argumentTexts.insert(argumentTexts.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& text : argumentTexts) argv.push_back(text.data());
  argv.push_back(nullptr);
  std::vector<std::string> environmentTexts;
  for (char** entry = environ; *entry; ++entry) {
    const std::string text = *entry;
    const std::string name = text.substr(0, text.find('=') + 1);
    bool replaced = false;
    for (const std::string& wanted : environment) replaced |= wanted.rfind(name, 0) == 0;
    if (!replaced) environmentTexts.push_back(text);
  }
  environmentTexts.insert(environmentTexts.end(), environment.begin(), environment.end());
  std::vector<char*> envp;
  for (std::string& text : environmentTexts) envp.push_back(text.data());
  envp.push_back(nullptr);
  const std::string folderText = folder.string(),
                    outText = standardOutput.empty() ? outFile.string() : standardOutput,
                    errText = errFile.string();
  int terminal = -1;
  std::string terminalName;
  if (errorTerminal) {
    terminal = posix_openpt(O_RDWR | O_NOCTTY);
    if (terminal < 0 || grantpt(terminal) != 0 || unlockpt(terminal) != 0) return {};
    terminalName = ptsname(terminal);
  }

  const pid_t child = fork();
  if (child == 0) {
    const int in = open("/dev/null", O_RDONLY);
    const int out =
        open(outText.c_str(), O_WRONLY | O_CREAT | (standardOutput.empty() ? O_TRUNC : 0), 0600);
    const int err = terminalName.empty() ? open(errText.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600)
                                         : open(terminalName.c_str(), O_RDWR | O_NOCTTY);
    if (in < 0 || out < 0 || err < 0 || chdir(folderText.c_str()) != 0) _exit(125);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    // An alarm outlives execve, and its signal ends the program unless the program catches it.
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    sigaction(SIGALRM, &byDefault, nullptr);
    sigset_t alarmOnly;
    sigemptyset(&alarmOnly);
    sigaddset(&alarmOnly, SIGALRM);
    sigprocmask(SIG_UNBLOCK, &alarmOnly, nullptr);
    alarm(kRunDeadlineSeconds);
    execve(argv[0], argv.data(), envp.data());
    _exit(126);
  }
  ProcessResult result;
  int status = 0;
  if (child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status)) {
    result.exitCode = WEXITSTATUS(status);
  }
  if (standardOutput.empty()) result.out = fileText(outFile);
  result.err = errorTerminal ? terminalText(terminal) : fileText(errFile);
  std::filesystem::remove(outFile);
  std::filesystem::remove(errFile);
  return result;
}

// The same for the real talvoren-extract.
inline ProcessResult runExtractProcess(const std::vector<std::string>& arguments,
                                       const std::filesystem::path& folder,
                                       const std::vector<std::string>& environment = {},
                                       bool errorTerminal = false,
                                       const std::string& standardOutput = {}) {
  return runProgram(TALVOREN_EXTRACT_PATH, arguments, folder, environment, errorTerminal,
                    standardOutput);
}

}  // namespace talvoren::test
