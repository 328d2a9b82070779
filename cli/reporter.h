#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace talvoren::cli {

// "talvoren-extract: SUBJECT: CAUSE" and a line break: one problem, one line, whatever the names in
// it hold (escaped as --list escapes them).
std::string problemLine(const std::string& subject, const std::string& cause);

// The progress line of a batch, e.g. "talvoren-extract: 3/10 drafts", without a line break.
std::string progressText(std::size_t done, std::size_t total);

// Writes `text` to standard output: 0, or 1 once standard error says why it could not be written
// ("talvoren-extract: cannot write to standard output: No space left on device").
int writeOutputOrSayWhy(std::string_view text);

// Everything the extractor says on standard error: problems, and for a batch on a terminal a
// progress line that each problem line and the end of the run clear first.
class Reporter {
 public:
  Reporter() = default;
  ~Reporter() { clearProgress(); }
  Reporter(const Reporter&) = delete;
  Reporter& operator=(const Reporter&) = delete;

  // Only for a batch whose standard error is a terminal: elsewhere the line would be noise.
  void showProgress(bool shown) { showProgress_ = shown; }
  void problem(const std::string& subject, const std::string& cause);
  // A problem of the whole run, "talvoren-extract: TEXT": its names escaped by the caller.
  void problem(const std::string& text);
  // A line as problem's of something the run went past: the run may still succeed.
  void warning(const std::string& subject, const std::string& cause);
  void progress(std::size_t done, std::size_t total);
  bool anyProblem() const { return anyProblem_; }

 private:
  void clearProgress();

  bool showProgress_ = false;
  bool anyProblem_ = false;
  std::size_t progressWidth_ = 0;
};

}  // namespace talvoren::cli
