/*
 * Formats the extractor's lines for standard output and standard error, and keeps a progress line
 * on a terminal out of the way of other text. Each problem or warning line first erases a shown
 * progress line. The reporter also remembers whether any problem was reported, which callers turn
 * into the exit code.
 */
#include "reporter.h"

#include "command_line.h"
#include "escaped_field.h"
#include "platform/console_output.h"

namespace talvoren::cli {

std::string problemLine(const std::string& subject, const std::string& cause) {
  // Both parts are escaped, so a name holding a line break still makes one line.
  return std::string(kProgramName) + ": " + escapedField(subject) + ": " + escapedField(cause) +
         "\n";
}

std::string progressText(std::size_t done, std::size_t total) {
  return std::string(kProgramName) + ": " + std::to_string(done) + "/" + std::to_string(total) +
         " drafts";
}

int writeOutputOrSayWhy(std::string_view text) {
  const FileWriteResult written = writeToStreamSayingWhy(StandardStream::output, text);
  if (written.ok) return 0;
  writeToStream(
      StandardStream::error,
      std::string(kProgramName) + ": cannot write to standard output: " + written.reason + "\n");
  // Returns 1 even when the message about the failure cannot be written either.
  return 1;
}

void Reporter::problem(const std::string& subject, const std::string& cause) {
  anyProblem_ = true;
  // A problem is a warning line that also marks the run as failed.
  warning(subject, cause);
}

void Reporter::warning(const std::string& subject, const std::string& cause) {
  clearProgress();
  writeToStream(StandardStream::error, problemLine(subject, cause));
}

void Reporter::problem(const std::string& text) {
  anyProblem_ = true;
  clearProgress();
  writeToStream(StandardStream::error, std::string(kProgramName) + ": " + text + "\n");
}

void Reporter::progress(std::size_t done, std::size_t total) {
  if (!showProgress_) return;
  const std::string text = progressText(done, total);
  writeToStream(StandardStream::error, "\r" + text);
  // Kept so that clearProgress knows how many columns to blank; 0 means nothing is shown.
  progressWidth_ = text.size();
}

// Blanks rather than an escape sequence: a Windows console need not understand escapes.
void Reporter::clearProgress() {
  if (progressWidth_ == 0) return;
  std::string blank(progressWidth_ + 2, ' ');
  // Example: a 29-character progress line gives '\r', 29 spaces and '\r'. That goes back to the
  // start, over the old text, and back again for the next line.
  blank.front() = blank.back() = '\r';
  writeToStream(StandardStream::error, blank);
  progressWidth_ = 0;
}

}  // namespace talvoren::cli
