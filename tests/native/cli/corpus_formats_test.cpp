// The extractor's files of real drafts, read back by real readers: ffmpeg's SubRip, WebVTT, ASS and
// LRC readers (through its SubRip writer) and the JSON document.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

#include "cli_test_support.h"
#include "corpus.h"
#include "ffmpeg_cues.h"
#include "temp_folder.h"

namespace talvoren::test {
namespace {

// Names of draft folders under corpusDir("drafts"). They are also the base of the file names the
// extractor writes for those drafts.
constexpr char kArabicTracks[] = "capcut-v155-cc7.9-arabic-uzbek-turkish-five-text-tracks";
constexpr char kBilingual[] = "jianying-v110-lv5.9-emoji-five-text-tracks";
constexpr char kTitledCaptions[] = "capcut-v109-cc3.8-four-text-tracks";

// How each text format is read back: the style the extractor writes it in, how coarse its times
// are, and the two ways LRC differs.
struct Format {
  const char* name;
  int style;
  int64_t unit;         // microseconds of the format's precision
  bool lastsUntilNext;  // LRC has only starts: a cue ends where the next line starts
  bool oneLine;         // LRC joins a text's lines
};

// The extractor is run once with --format set to each of these names. JSON is left out because
// expectJsonReadBack checks it field by field instead of through ffmpeg.
const Format kFormats[] = {{"srt", kSubRipStyle, 1000, false, false},
                           {"vtt", kWebVttStyle, 1000, false, false},
                           {"ass", kAssStyle, 10000, false, false},
                           {"lrc", kLrcStyle, 10000, true, true}};

// The words a reader should give back for a row. For LRC the row's lines are first joined with " /
// ", so "a\nb" is expected as "a / b".
std::string expectedWords(const SubtitleRow& row, const Format& format) {
  if (!format.oneLine) return shownWords(row.text);
  std::string joined;
  const std::vector<std::string> lines = linesOf(row.text);
  for (std::size_t k = 0; k < lines.size(); ++k) joined += (k ? " / " : "") + lines[k];
  return shownWords(joined);
}

// Truncates to the format's unit before converting microseconds to milliseconds. For example,
// 1,234,567 µs becomes 1234 ms in SubRip (unit 1000) but 1230 ms in ASS or LRC (unit 10000).
int64_t inMilliseconds(int64_t microseconds, const Format& format) {
  return microseconds / format.unit * format.unit / 1000;
}

// Where a reader ends a row's cue: at its end, or in LRC where the next row starts if that is
// sooner (an empty line ends a cue before a gap).
int64_t expectedEnd(const std::vector<SubtitleRow>& rows, std::size_t k, const Format& format) {
  const int64_t end = inMilliseconds(rows[k].end, format);
  // The last row has no next start, and other formats keep their own end, so the row's end stands.
  if (!format.lastsUntilNext || k + 1 == rows.size()) return end;
  // For example, an LRC row that ends at 5,000,000 µs and is followed by one starting at 4,200,000
  // µs is expected to end at 4200 ms.
  return std::min(end, inMilliseconds(rows[k + 1].start, format));
}

void expectReadBack(const fs::path& file, const std::vector<SubtitleRow>& rows,
                    const Format& format) {
  SCOPED_TRACE(utf8Text(file));
  std::vector<Cue> cues = ffmpegCues(file);
  // The empty lines that end LRC cues are cues of their own to ffmpeg.
  std::erase_if(cues, [](const Cue& cue) { return shownWords(cue.text).empty(); });
  // A count mismatch is fatal here because the indexed checks below would otherwise read past the
  // end of cues.
  ASSERT_EQ(cues.size(), rows.size());
  for (std::size_t k = 0; k < rows.size(); ++k) {
    EXPECT_EQ(cues[k].start, inMilliseconds(rows[k].start, format)) << k;
    // The end is checked only where the row still spans at least one unit after truncation. With
    // unit 10000, a row from 1,000,000 to 1,005,000 µs falls in a single step, so its end is not
    // checked.
    if (rows[k].end / format.unit > rows[k].start / format.unit) {
      EXPECT_EQ(cues[k].end, expectedEnd(rows, k, format)) << k;
    }
    EXPECT_EQ(shownWords(cues[k].text), expectedWords(rows[k], format)) << k;
  }
}

// JSON keeps whole microseconds, so each row's start, end, text, track and kind are compared
// exactly, through paths such as "rows[0].start".
void expectJsonReadBack(const fs::path& file, const std::vector<SubtitleRow>& rows) {
  SCOPED_TRACE(utf8Text(file));
  JsonDocument document;
  ASSERT_TRUE(document.load(fileText(file)));
  ASSERT_EQ(document.arrayCount("rows"), static_cast<int>(rows.size()));
  for (std::size_t k = 0; k < rows.size(); ++k) {
    const std::string row = "rows[" + std::to_string(k) + "].";
    EXPECT_EQ(document.valueText(row + "start"), std::to_string(rows[k].start)) << k;
    EXPECT_EQ(document.valueText(row + "end"), std::to_string(rows[k].end)) << k;
    EXPECT_EQ(document.valueText(row + "text"), rows[k].text) << k;
    EXPECT_EQ(document.valueText(row + "track"), std::to_string(rows[k].track)) << k;
    // kind is expected as "caption" for RowKind::caption and as "text" for any other kind.
    EXPECT_EQ(document.valueText(row + "kind"),
              rows[k].kind == RowKind::caption ? "caption" : "text")
        << k;
  }
}

// The draft's rows for each file the choices give, by its track.
std::map<int, std::vector<SubtitleRow>> expectedParts(const fs::path& draft,
                                                      const ExportChoices& choices) {
  // Predicts the output with the same readDraftFolder and exportParts as the program's Save and
  // keeps only parts that have rows. An empty map means the run should write nothing.
  JsonDocument document;
  const DraftReading reading = readDraftFolder(utf8Text(draft), document);
  std::map<int, std::vector<SubtitleRow>> parts;
  for (ExportPart& part : exportParts(reading.rows, choices)) {
    if (!part.rows.empty()) parts[part.track] = std::move(part.rows);
  }
  return parts;
}

// Runs the extractor on the draft in every format with the options and reads every file back.
void expectEveryFileReadBack(const fs::path& draft, const std::vector<std::string>& options,
                             const ExportChoices& choices) {
  const std::string name = utf8Text(draft.filename());
  SCOPED_TRACE(name + " " + testing::PrintToString(options));
  const std::map<int, std::vector<SubtitleRow>> parts = expectedParts(draft, choices);
  for (const Format& format : kFormats) {
    TempFolder out;
    std::vector<std::string> arguments = options;
    arguments.insert(arguments.end(), {"--format", format.name, utf8Text(draft)});
    const ProcessResult run = runExtractProcess(arguments, out.path());
    // Exit status 1 is expected where the choices give no file, and 0 otherwise. The folder must
    // hold as many files as there are non-empty parts.
    ASSERT_EQ(run.exitCode, parts.empty() ? 1 : 0) << run.err;
    EXPECT_EQ(filesIn(out.path()).size(), parts.size()) << format.name;
    for (const auto& [track, rows] : parts) {
      // Each file's name comes from partFileName, built from the draft folder's name, the part's
      // track and the format's extension.
      expectReadBack(
          out.path() / utf8Path(partFileName(name, track, "." + std::string(format.name))), rows,
          format);
    }
  }
  // JSON is run once more into a fresh folder and is read back by JsonDocument rather than by
  // ffmpeg.
  TempFolder out;
  std::vector<std::string> arguments = options;
  arguments.insert(arguments.end(), {"--format", "json", utf8Text(draft)});
  runExtractProcess(arguments, out.path());
  for (const auto& [track, rows] : parts) {
    expectJsonReadBack(out.path() / utf8Path(partFileName(name, track, ".json")), rows);
  }
}

TEST(CorpusFormats, EveryDraftInEveryFormatReadsBackAsWritten) {
  const auto drafts = corpusDir("drafts");
  // A missing corpus skips the test, but a missing ffmpeg fails it.
  if (!drafts) GTEST_SKIP() << "no corpus beside this checkout (../shared/corpus/drafts)";
  ASSERT_TRUE(ffmpegIsThere()) << "no " << kFfmpeg << ": scripts/setup.sh native installs it";
  for (const auto& draft : fs::directory_iterator(*drafts)) {
    // Only folders under drafts are taken as drafts, and each is run with no options and default
    // choices.
    if (draft.is_directory()) expectEveryFileReadBack(draft.path(), {}, {});
  }
}

TEST(CorpusFormats, ChosenAndMergedFilesReadBackAsWritten) {
  const auto drafts = corpusDir("drafts");
  if (!drafts) GTEST_SKIP() << "no corpus beside this checkout (../shared/corpus/drafts)";
  ASSERT_TRUE(ffmpegIsThere()) << "no " << kFfmpeg << ": scripts/setup.sh native installs it";
  // Each call pairs extractor options with the ExportChoices they should parse to, so
  // expectedParts predicts the same files the run writes.
  expectEveryFileReadBack(*drafts / kArabicTracks, {"--by-track"},
                          {TextSelection::all, {}, SameTimeTexts::byTrack});
  expectEveryFileReadBack(*drafts / kArabicTracks, {"--captions-only", "--by-track"},
                          {TextSelection::captionsOnly, {}, SameTimeTexts::byTrack});
  expectEveryFileReadBack(*drafts / kBilingual, {"--merge-same-time"},
                          {TextSelection::all, {}, SameTimeTexts::merged});
  expectEveryFileReadBack(*drafts / kTitledCaptions, {"--captions-only"},
                          {TextSelection::captionsOnly, {}, SameTimeTexts::separate});
  expectEveryFileReadBack(*drafts / kTitledCaptions, {"--tracks", "3,4", "--merge-same-time"},
                          {TextSelection::chosenTracks, {3, 4}, SameTimeTexts::merged});
}

// The SubRip cues of one extractor run on a corpus draft, by file name, as ffmpeg reads them.
std::map<std::string, std::vector<Cue>> subRipFiles(const fs::path& draft,
                                                    std::vector<std::string> options) {
  // Each call gets its own TempFolder, so runs of one draft with different options never see each
  // other's files.
  TempFolder out;
  options.push_back(utf8Text(draft));
  const ProcessResult run = runExtractProcess(options, out.path());
  // This is an EXPECT because the helper returns a value, and gtest's ASSERT macros only work in
  // functions that return void.
  EXPECT_EQ(run.exitCode, 0) << run.err;
  std::map<std::string, std::vector<Cue>> files;
  // Only the names from filesIn are used here; each file is then read again through ffmpeg.
  for (const auto& [name, bytes] : filesIn(out.path()))
    files[name] = ffmpegCues(out.path() / utf8Path(name));
  return files;
}

bool hasArabicLetters(const std::string& text) {
  // U+0600-U+06FF: lead bytes D8-DB.
  return std::any_of(text.begin(), text.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0xD8 && byte <= 0xDB;
  });
}

// Three languages on three caption tracks: by track, a file per language with its own cues only.
TEST(CorpusFormats, ByTrackGivesOneFilePerCaptionLanguage) {
  const auto drafts = corpusDir("drafts");
  if (!drafts) GTEST_SKIP() << "no corpus beside this checkout (../shared/corpus/drafts)";
  ASSERT_TRUE(ffmpegIsThere()) << "no " << kFfmpeg << ": scripts/setup.sh native installs it";
  const std::string name = kArabicTracks;
  const auto files = subRipFiles(*drafts / kArabicTracks, {"--captions-only", "--by-track"});
  // Exactly three files are expected, named for tracks 1, 2 and 4, each as "name.trackN.srt".
  ASSERT_EQ(files.size(), 3u);
  const auto& arabic = files.at(name + ".track1.srt");
  const auto& uzbek = files.at(name + ".track2.srt");
  const auto& turkish = files.at(name + ".track4.srt");
  EXPECT_EQ(arabic.size(), 100u);
  EXPECT_EQ(uzbek.size(), 100u);
  EXPECT_EQ(turkish.size(), 98u);
  for (const Cue& cue : arabic) EXPECT_TRUE(hasArabicLetters(cue.text)) << cue.text;
  for (const auto* latin : {&uzbek, &turkish}) {
    for (const Cue& cue : *latin) EXPECT_FALSE(hasArabicLetters(cue.text)) << cue.text;
  }
  // No cue of one language's file is in the other's.
  for (const Cue& cue : uzbek) {
    // Cues are compared by exact text, so any cue that appears on both the Uzbek and Turkish
    // tracks fails here.
    EXPECT_TRUE(std::none_of(turkish.begin(), turkish.end(), [&](const Cue& other) {
      return other.text == cue.text;
    })) << cue.text;
  }
  EXPECT_EQ(shownWords(uzbek[0].text), "1. Kaaf, ha, yo, ayn, sod.");
  EXPECT_EQ(shownWords(turkish[0].text), "1. Kaf, Ha, Ya, Ayn, Sad.");
  // Every cue stands alone in its file: no two at the same time.
  for (const auto* file : {&arabic, &uzbek, &turkish}) {
    for (std::size_t k = 1; k < file->size(); ++k) {
      // Within each file, every cue must end no later than the next one starts.
      EXPECT_LE((*file)[k - 1].end, (*file)[k].start) << (*file)[k].text;
    }
  }
}

TEST(CorpusFormats, MergedBilingualLinesAreOneCueAndTheWatermarkStaysApart) {
  const auto drafts = corpusDir("drafts");
  if (!drafts) GTEST_SKIP() << "no corpus beside this checkout (../shared/corpus/drafts)";
  ASSERT_TRUE(ffmpegIsThere()) << "no " << kFfmpeg << ": scripts/setup.sh native installs it";
  const auto files = subRipFiles(*drafts / kBilingual, {"--merge-same-time"});
  const std::vector<Cue>& cues = files.at(std::string(kBilingual) + ".srt");
  // Eleven texts with four pairs merged give 11 - 4 = 7 cues.
  ASSERT_EQ(cues.size(), 7u);  // 11 texts: 4 pairs merged
  // A merged cue holds its two texts joined by a newline in the order shown. Texts that were not
  // merged keep a cue of their own, with their own times.
  const struct {
    int64_t start, end;
    const char* words;
  } expected[] = {
      {0, 1000, "列好的计划表\nThe prepared schedule"},
      {0, 5500, "@CodeL"},
      {366, 5500, "🟧 计划失控"},
      {1000, 2400, "执行时总刷手机\nAlways play with the phone while executing tasks"},
      {2400, 4233,
       "考试前疯狂刷题\nCram by doing a large number of practice questions before the exam"},
      {2833, 5500, "🟦 考试焦虑"},
      {4233, 5500, "遇到新题还是慌\nI still get nervous when I encounter new questions."},
  };
  // Cues are compared by index, so the order must match the table, which runs by start time.
  for (std::size_t k = 0; k < cues.size(); ++k) {
    EXPECT_EQ(cues[k].start, expected[k].start) << k;
    EXPECT_EQ(cues[k].end, expected[k].end) << k;
    EXPECT_EQ(shownWords(cues[k].text), expected[k].words) << k;
  }
}

TEST(CorpusFormats, CaptionsOnlyDropsExactlyTheTitles) {
  const auto drafts = corpusDir("drafts");
  if (!drafts) GTEST_SKIP() << "no corpus beside this checkout (../shared/corpus/drafts)";
  ASSERT_TRUE(ffmpegIsThere()) << "no " << kFfmpeg << ": scripts/setup.sh native installs it";
  const std::string name = std::string(kTitledCaptions) + ".srt";
  const std::vector<Cue> all = subRipFiles(*drafts / kTitledCaptions, {}).at(name);
  const std::vector<Cue> captions =
      subRipFiles(*drafts / kTitledCaptions, {"--captions-only"}).at(name);
  ASSERT_EQ(all.size(), 112u);
  ASSERT_EQ(captions.size(), 104u);
  // The captions are the whole draft's cues in order, less eight.
  std::vector<std::string> dropped;
  std::size_t kept = 0;
  // Walks the full list once, matching the next caption by both text and start. Any cue that fails
  // to match counts as dropped, so this relies on the captions keeping the full run's order.
  for (const Cue& cue : all) {
    if (kept < captions.size() && captions[kept].text == cue.text &&
        captions[kept].start == cue.start) {
      ++kept;
    } else {
      dropped.push_back(shownWords(cue.text));
    }
  }
  // Every caption must be matched; otherwise the captions-only run produced a cue that the full
  // run lacks.
  EXPECT_EQ(kept, captions.size());
  // The eight texts of the type "text" in the draft, read off the raw file.
  const std::string problems =
      "Premium price point\nLack of brand recognition in the Philippines\nLimited distribution "
      "channel\nManaging a business is difficult";
  // problems is listed twice, and both lists are sorted before comparing, so it must have been
  // dropped exactly twice.
  std::vector<std::string> titles = {
      "STRENGTHS",
      "Specific Problems Found",
      "WEAKNESSES",
      "OPPORTUNITIES",
      "THREATS",
      "Amway boasts a vast global community\nGlobal presence\nLong history of success\nExisting "
      "large community\nDiverse range of products\nPersonal touch of direct selling "
      "model\nCompany\u2019s sustainability efforts",
      problems,
      problems};
  std::sort(titles.begin(), titles.end());
  std::sort(dropped.begin(), dropped.end());
  EXPECT_EQ(dropped, titles);
}

}  // namespace
}  // namespace talvoren::test
