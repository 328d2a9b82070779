#pragma once

// Subtitle files as ffmpeg reads them, written out by its SubRip writer, and the words of a cue as
// a reader shows them.
#include <gtest/gtest.h>

#include <cstdint>
#include <regex>
#include <string>
#include <vector>

#include "cli_test_support.h"
#include "temp_folder.h"

namespace talvoren::test {

inline constexpr char kFfmpeg[] = "/usr/bin/ffmpeg";

inline bool ffmpegIsThere() {
  return fs::exists(kFfmpeg);
}

struct Cue {
  int64_t start = 0, end = 0;  // milliseconds
  std::string text;
};

inline std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t at = 0; at <= text.size(); ++at) {
    if (at == text.size() || text[at] == '\n' || text[at] == '\r') {
      lines.push_back(line);
      line.clear();
      if (at + 1 < text.size() && text[at] == '\r' && text[at + 1] == '\n') ++at;
    } else {
      line += text[at];
    }
  }
  return lines;
}

// The words as a reader shows them: its lines without word joiners (which show nothing) and the
// blanks around them, empty ones left out.
inline std::string shownWords(std::string text) {
  for (std::size_t at; (at = text.find("\xE2\x81\xA0")) != std::string::npos;) text.erase(at, 3);
  std::string words;
  for (std::string line : linesOf(text)) {
    line.erase(0, line.find_first_not_of(" \t"));
    line.erase(line.find_last_not_of(" \t") + 1);
    if (line.empty()) continue;
    words += (words.empty() ? "" : "\n") + line;
  }
  return words;
}

inline int64_t milliseconds(const std::string& clock) {  // HH:MM:SS,mmm
  return ((std::stoll(clock.substr(0, 2)) * 60 + std::stoll(clock.substr(3, 2))) * 60 +
          std::stoll(clock.substr(6, 2))) *
             1000 +
         std::stoll(clock.substr(9, 3));
}

inline bool isTimeLine(const std::string& line) {
  return line.size() == 29 && line.substr(12, 5) == " --> ";
}

// The cues of ffmpeg's SubRip text. Its writer copies a cue's words as they are, empty lines (an
// ASS "\N\N") and lines of times (a WebVTT "--&gt;") included, so a cue's words run up to the
// entry with the next number.
inline std::vector<Cue> subRipCues(const std::string& text) {
  std::vector<Cue> cues;
  const std::vector<std::string> lines = linesOf(text);
  const auto entryAt = [&](std::size_t at) {
    return at + 1 < lines.size() && isTimeLine(lines[at + 1]) &&
           lines[at] == std::to_string(cues.size() + 1);
  };
  for (std::size_t at = 0; at < lines.size();) {
    if (!entryAt(at)) {
      ++at;
      continue;
    }
    const std::string& times = lines[at + 1];
    Cue& cue = cues.emplace_back(milliseconds(times.substr(0, 12)), milliseconds(times.substr(17)));
    for (at += 2; at < lines.size() && !entryAt(at); ++at) cue.text += lines[at] + "\n";
  }
  return cues;
}

// What ffmpeg reads from a subtitle file, written out by its SubRip writer.
inline std::vector<Cue> ffmpegCues(const fs::path& file) {
  TempFolder here;
  const ProcessResult run = runProgram(
      kFfmpeg, {"-nostdin", "-v", "error", "-i", utf8Text(file), "-f", "srt", "-"}, here.path());
  EXPECT_EQ(run.exitCode, 0) << utf8Text(file) << ": " << run.err;
  std::vector<Cue> cues = subRipCues(run.out);
  // ffmpeg's ASS reader hands the style's font on as SubRip markup.
  static const std::regex fontTags("</?font[^>]*>");
  for (Cue& cue : cues) cue.text = std::regex_replace(cue.text, fontTags, "");
  return cues;
}

}  // namespace talvoren::test
