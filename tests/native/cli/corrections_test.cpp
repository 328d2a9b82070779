/*
 * Checks that the extractor given --corrections writes the same files, byte for byte, as the
 * program's Save writes from the same correction store. It also checks that without that option
 * the draft's own words are written, and that a missing store is refused. CorrectedScene copies a
 * fixture draft into a temporary folder and records two edits in a store. It can then replay the
 * program's Save with those edits into a fresh folder for comparison.
 */
#include <gtest/gtest.h>

#include "cli_test_support.h"
#include "corrections/corrected_reading.h"
#include "export/draft_save.h"
#include "temp_folder.h"

namespace talvoren::test {
namespace {

// The corrections the desktop program keeps for the fixture draft "positional-plain", copied into
// a folder of drafts: its second subtitle's words and its third's time.
struct CorrectedScene {
  // Declared first because the string members below are built from folder.text() in declaration
  // order.
  TempFolder folder;
  std::string drafts = folder.text() + "drafts";
  std::string draft = drafts + "/positional-plain";
  std::string store = folder.text() + "corrections";

  CorrectedScene() {
    fs::create_directories(utf8Path(draft));
    fs::copy(fs::path(fixturesDir()) / "drafts" / "positional-plain", utf8Path(draft));
    JsonDocument document;
    CorrectedReading reading = readCorrectedDraft(draft, "", document, CorrectionStore(store));
    std::vector<SubtitleRow>& rows = reading.reading.rows;
    SubtitleRow second = rows[1];
    second.text = "第二句（改）\n第二行";
    // The edits are kept under the key "", the same file name passed to readCorrectedDraft above.
    reading.kept[""].noteEdit(rows[1], second);
    SubtitleRow third = rows[2];
    third.timeRange = "00:00:03,000 --> 00:00:05,000";
    reading.kept[""].noteEdit(rows[2], third);
    // The store is written once here; every later readCorrectedDraft given CorrectionStore(store)
    // reads it back.
    EXPECT_TRUE(CorrectionStore(store).save(reading.identity, reading.kept).ok);
  }

  // What the program's Save writes into `saveFolder` with the same corrections.
  std::map<std::string, std::string> programSave(int style,
                                                 const ExportChoices& choices = {}) const {
    TempFolder saveFolder;
    JsonDocument document;
    const CorrectedReading reading =
        readCorrectedDraft(draft, "", document, CorrectionStore(store));
    // Saved under the draft folder's name, which the extractor's output files are also named
    // after.
    saveDraftToFolder(saveFolder.text(), "positional-plain", reading.reading.rows, style, choices,
                      reading.reading.canvas);
    return filesIn(saveFolder.path());
  }
};

TEST(ExtractCorrections, WritesWhatTheProgramsSaveWrites) {
  const struct {
    std::vector<std::string> options;
    int style;
  } cases[] = {{{}, 1}, {{"--format", "txt"}, 0}, {{"--format", "ass"}, 3}, {{"--by-track"}, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.options));
    // A fresh scene per case, so each run works on its own copy of the draft and the store.
    const CorrectedScene scene;
    TempFolder here;
    std::vector<std::string> arguments = c.options;
    arguments.insert(arguments.end(), {"--corrections", scene.store, scene.draft});
    const ProcessResult run = runExtractProcess(arguments, here.path());
    EXPECT_EQ(run.exitCode, 0) << run.err;
    ExportChoices choices;
    // Only --by-track changes the choices; the format options change only the style.
    if (c.options == std::vector<std::string>{"--by-track"})
      choices.sameTime = SameTimeTexts::byTrack;
    const auto expected = scene.programSave(c.style, choices);
    EXPECT_EQ(filesIn(here.path()), expected);
    ASSERT_FALSE(expected.empty());
    // The corrected words must appear in the first file, so the test cannot pass by matching two
    // uncorrected outputs.
    EXPECT_NE(expected.begin()->second.find("第二句（改）"), std::string::npos);
  }
}

TEST(ExtractCorrections, WithoutTheOptionTheDraftsWordsAreWritten) {
  const CorrectedScene scene;
  TempFolder here;
  // With "-o -" the file goes to standard output, which is read from run.out.
  const ProcessResult run = runExtractProcess({scene.draft, "-o", "-"}, here.path());
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out.find("（改）"), std::string::npos);
  const ProcessResult missing =
      runExtractProcess({"--corrections", scene.store + "-gone", scene.draft}, here.path());
  // A store path that does not exist gives exit status 2 and a message naming --corrections.
  EXPECT_EQ(missing.exitCode, 2);
  EXPECT_NE(missing.err.find("--corrections"), std::string::npos) << missing.err;
}

}  // namespace
}  // namespace talvoren::test
