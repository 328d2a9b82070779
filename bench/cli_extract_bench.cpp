// talvoren-extract end to end against its yardsticks, as whole processes: a plain Python script
// with the json module doing the same job, and a process that only parses the draft with simdjson.
// Generated drafts of 1,000, 10,000 and 100,000 subtitles; the three processes run in turn, 7
// rounds; medians of the wall time, and the peak memory the system reports for each process.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "draft_subtitles_generator.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kRounds = 7;
constexpr int kSizes[] = {1'000, 10'000, 100'000};

struct Contender {
  const char* name;
  std::vector<std::string> command;  // the draft folder, then outputOption and the output file
  const char* outputOption;          // nullptr: the command takes the draft file and writes nothing
};

struct Run {
  double milliseconds = 0;
  double peakMebibytes = 0;
  bool ok = false;
};

// Starts the command, waits for it, and takes its wall time and wait4's ru_maxrss. Forked, not
// spawned: a spawned child reports the peak memory of this process as its own. The fork copies
// this process's page tables, so the bench holds no draft while it times.
Run runProcess(const std::vector<std::string>& command) {
  std::vector<char*> argv;
  std::vector<std::string> texts = command;
  for (std::string& text : texts) argv.push_back(text.data());
  argv.push_back(nullptr);
  const auto start = Clock::now();
  const pid_t child = fork();
  if (child == 0) {
    execv(argv[0], argv.data());
    _exit(127);
  }
  if (child < 0) return {};
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) != child) return {};
  const double wall = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  return {wall, usage.ru_maxrss / 1024.0, WIFEXITED(status) && WEXITSTATUS(status) == 0};
}

std::vector<std::string> commandFor(const Contender& contender, const fs::path& folder,
                                    const fs::path& output) {
  std::vector<std::string> command = contender.command;
  if (contender.outputOption) {
    command.push_back(folder.string());
    if (*contender.outputOption) command.push_back(contender.outputOption);
    command.push_back(output.string());
  } else {
    command.push_back((folder / "draft_content.json").string());
  }
  return command;
}

std::string fileBytes(const fs::path& file) {
  std::ifstream stream(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << stream.rdbuf();
  return bytes.str();
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

void benchSize(const std::vector<Contender>& contenders, const fs::path& root, int subtitles) {
  const fs::path folder = root / ("draft-" + std::to_string(subtitles));
  fs::create_directories(folder);
  // Only the draft's size is kept: the processes read it from its file.
  const std::size_t draftSize = [&] {
    const std::string draft = talvoren::bench::generateSubtitleDraft(subtitles);
    std::ofstream(folder / "draft_content.json", std::ios::binary) << draft;
    return draft.size();
  }();

  std::vector<std::vector<double>> wall(contenders.size()), peak(contenders.size());
  bool allOk = true;
  for (int round = 0; round < kRounds; ++round) {
    for (std::size_t c = 0; c < contenders.size(); ++c) {
      const fs::path output = root / ("out-" + std::to_string(c) + ".srt");
      const Run run = runProcess(commandFor(contenders[c], folder, output));
      allOk = allOk && run.ok;
      wall[c].push_back(run.milliseconds);
      peak[c].push_back(run.peakMebibytes);
    }
  }
  // The baseline must do the job it is compared with: its file and the extractor's are one.
  const bool sameBytes = fileBytes(root / "out-0.srt") == fileBytes(root / "out-1.srt");

  const double draftMebibytes = draftSize / 1048576.0;
  std::printf("\n%d subtitles, draft of %.1f MB (%.1f MiB)%s%s\n", subtitles, draftSize / 1e6,
              draftMebibytes, allOk ? "" : "; A PROCESS FAILED",
              sameBytes ? "; the Python file equals the extractor's" : "; FILES DIFFER");
  std::printf(
      "| process | wall (median of %d) | vs talvoren-extract | peak memory | peak / draft |\n",
      kRounds);
  std::printf("|---|---|---|---|---|\n");
  const double extractWall = median(wall[0]);
  for (std::size_t c = 0; c < contenders.size(); ++c) {
    const double peakMedian = median(peak[c]);
    std::printf("| %s | %.0f ms | %.2fx | %.0f MiB | %.2f |\n", contenders[c].name, median(wall[c]),
                median(wall[c]) / extractWall, peakMedian, peakMedian / draftMebibytes);
  }
  std::fflush(stdout);
}

}  // namespace

int main() {
  std::vector<Contender> contenders = {
      {"talvoren-extract", {TALVOREN_EXTRACT_PATH}, "-o"},
      {"Python 3, json module", {TALVOREN_PYTHON, TALVOREN_BASELINE_SCRIPT}, ""},
  };
#ifdef TALVOREN_SIMDJSON_PARSE
  contenders.push_back({"simdjson parse only", {TALVOREN_SIMDJSON_PARSE}, nullptr});
#else
  std::printf("simdjson is not installed (scripts/setup.sh bench): its column is left out\n");
#endif
  const fs::path root = fs::temp_directory_path() / "talvoren-cli-bench";
  fs::create_directories(root);
  for (int subtitles : kSizes) benchSize(contenders, root, subtitles);
  fs::remove_all(root);
  return 0;
}
