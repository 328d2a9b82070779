// Texts that a subtitle reader would take for something other than words (the end of the file or
// of the cue, a cue's times, a time tag), written in every format and read back by ffmpeg.
#include <gtest/gtest.h>

#include "../export/row_fixture.h"
#include "drafts/time_range.h"
#include "ffmpeg_cues.h"

namespace talvoren::test {
namespace {

// The letters and digits of a text, in order: whatever a reader makes of the rest (control
// characters, blanks, line breaks, invisible joiners), these it must show, each in its own cue.
std::string lettersAndDigits(const std::string& text) {
  std::string kept;
  for (const char c : text) {
    if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) kept += c;
  }
  return kept;
}

// The cues ffmpeg reads that show any letter or digit: the gaps between cues left out.
std::vector<Cue> cuesWithWords(const fs::path& file) {
  std::vector<Cue> cues = ffmpegCues(file);
  std::erase_if(cues, [](const Cue& cue) { return lettersAndDigits(cue.text).empty(); });
  return cues;
}

const std::string kHostileTexts[] = {
    std::string("a\0b", 3),
    "a\x01\x1B[1mb\x7F\x08",
    "before\xC2\x85"
    "after",
    "line1\n \nline3",
    "line1\r\n\t\r\n\xE3\x80\x80\r\nline3",
    "a\n\x01\nb",
    "\n\nafter two empty lines",
    "2\n00:00:01,000 --> 00:00:02,000\nfake",
    "00:00:01.000 --> 00:00:02.000\nfake",
    "--\x01> arrow",
    "[00:01.00]fake",
    " [12] x",
    "[00:01]a\n[00:02]b",
    "[-1:00.5]z",
};

struct Format {
  const char* extension;
  int style;
};

TEST(CueWordsReadBack, EveryHostileTextInEveryFormat) {
  ASSERT_TRUE(ffmpegIsThere()) << "no " << kFfmpeg << ": scripts/setup.sh native installs it";
  const Format formats[] = {
      {"srt", kSubRipStyle}, {"vtt", kWebVttStyle}, {"ass", kAssStyle}, {"lrc", kLrcStyle}};
  // Each text a second long with a second's gap after it, then a plain cue that no text may
  // swallow.
  std::vector<SubtitleRow> rows;
  for (const std::string& text : kHostileTexts) {
    const int64_t start = 2000000 * static_cast<int64_t>(rows.size());
    rows.push_back(rowAt(start, start + 1000000, text));
  }
  rows.push_back(rowAt(2000000 * static_cast<int64_t>(rows.size()),
                       2000000 * static_cast<int64_t>(rows.size()) + 1000000, "after"));
  for (SubtitleRow& row : rows) row.timeRange = timeRangeText(row.start, row.end - row.start);
  TempFolder folder;
  for (const Format& format : formats) {
    SCOPED_TRACE(format.extension);
    const fs::path file = folder.writeFile("cues." + std::string(format.extension),
                                           exportFileBytes(rows, format.style));
    const std::vector<Cue> cues = cuesWithWords(file);
    ASSERT_EQ(cues.size(), rows.size());
    for (std::size_t k = 0; k < rows.size(); ++k) {
      SCOPED_TRACE(testing::PrintToString(rows[k].text));
      EXPECT_EQ(cues[k].start, rows[k].start / 1000);
      EXPECT_EQ(cues[k].end, rows[k].end / 1000);
      EXPECT_EQ(lettersAndDigits(cues[k].text), lettersAndDigits(rows[k].text));
    }
  }
}

// An LRC cue's one line as a reader shows it: without word joiners, blanks kept.
std::string lineShown(const Cue& cue) {
  std::string text = cue.text;
  for (std::size_t at; (at = text.find("\xE2\x81\xA0")) != std::string::npos;) text.erase(at, 3);
  text.erase(text.find_last_not_of('\n') + 1);
  return text;
}

std::vector<Cue> lrcCuesOf(const std::vector<SubtitleRow>& rows) {
  TempFolder folder;
  return ffmpegCues(folder.writeFile("cues.lrc", exportFileBytes(rows, kLrcStyle)));
}

// LRC readers take a line's first bracket for a tag and drop its first blanks: the words come back
// as they are, to the last blank and bracket.
TEST(CueWordsReadBack, LrcWordsThatBeginWithABracketOrABlank) {
  ASSERT_TRUE(ffmpegIsThere()) << "no " << kFfmpeg << ": scripts/setup.sh native installs it";
  const std::string texts[] = {"[Music]",      "[ 00:05.00]words", "[00:05.00 ]", "[",
                               "  two blanks", "\ta tab",          " [12] x",     "a [b]"};
  std::vector<SubtitleRow> rows;
  for (const std::string& text : texts) {
    const int64_t start = 2000000 * static_cast<int64_t>(rows.size());
    rows.push_back(rowAt(start, start + 1000000, text));
  }
  std::vector<Cue> cues = lrcCuesOf(rows);
  std::erase_if(cues, [](const Cue& cue) { return lineShown(cue).empty(); });  // the gaps
  ASSERT_EQ(cues.size(), rows.size());
  for (std::size_t k = 0; k < rows.size(); ++k) {
    SCOPED_TRACE(testing::PrintToString(rows[k].text));
    EXPECT_EQ(cues[k].start, rows[k].start / 1000);
    EXPECT_EQ(cues[k].end, rows[k].end / 1000);
    EXPECT_EQ(lineShown(cues[k]), rows[k].text);
  }
}

// A cue of no length followed by a gap is shown for no time, not until the next cue.
TEST(CueWordsReadBack, LrcCueOfNoLengthEndsAtOnce) {
  ASSERT_TRUE(ffmpegIsThere()) << "no " << kFfmpeg << ": scripts/setup.sh native installs it";
  const std::vector<Cue> cues =
      lrcCuesOf({rowAt(1000000, 1000000, "none"), rowAt(3000000, 4000000, "next")});
  ASSERT_EQ(cues.size(), 4u);
  EXPECT_EQ((std::vector<int64_t>{cues[0].start, cues[0].end}), (std::vector<int64_t>{1000, 1000}));
  EXPECT_EQ(lineShown(cues[0]), "none");
  EXPECT_EQ(lineShown(cues[1]), "");
  EXPECT_EQ((std::vector<int64_t>{cues[2].start, cues[2].end}), (std::vector<int64_t>{3000, 4000}));
}

}  // namespace
}  // namespace talvoren::test
