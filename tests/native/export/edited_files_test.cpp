/*
 * Checks replaceVerdict and the WrittenFiles record that decide whether a save may overwrite an
 * existing output file. The record is stored as JSON and notes the bytes the program wrote at each
 * path; a WrittenFiles opened later on the same record path reads those notes back. A file is
 * replaced without a question when it is absent, already holds the bytes to be written, or is
 * unchanged since the program wrote it. Otherwise it is kept with a KeptBecause reason, or the
 * SaveOrigin's callback is asked. saveDraftToFolder reports kept files in its result.
 */
#include "export/edited_files.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "corrections/written_files.h"
#include "export/draft_save.h"
#include "export/export_text.h"
#include "platform/file_bytes.h"
#include "row_fixture.h"
#include "temp_folder.h"

namespace talvoren {
namespace {

const std::string kWritten = "the bytes a save would write";
const std::string kEarlier = "what the program wrote before";
const std::string kEdited = "the user's corrections";

// A save folder with its record of written files beside it, and the file a save would replace.
struct Scene {
  // Declared before the two paths, because their initialisers read it, and members are initialised
  // in declaration order.
  test::TempFolder folder;
  std::string output = folder.text() + "Demo.srt";
  std::string recordPath = folder.text() + "written-files.json";

  void put(const std::string& bytes) { folder.writeFile("Demo.srt", bytes); }
};

TEST(EditedFiles, ASaveReplacesWithoutAQuestionOnlyWhatTheProgramWroteThere) {
  const struct {
    const char* label;
    std::optional<std::string> programWrote;  // what the record says it last wrote there
    std::optional<std::string> existing;      // nullopt: no file
    bool unaskedReplaces;
    std::optional<KeptBecause> why;
  } cases[] = {
      {"no file yet", std::nullopt, std::nullopt, true, std::nullopt},
      {"holds what would be written", std::nullopt, kWritten, true, std::nullopt},
      {"holds what the program wrote", kEarlier, kEarlier, true, std::nullopt},
      {"changed since the program wrote it", kEarlier, kEdited, false, KeptBecause::changedSince},
      {"no record of it: written by hand or before", std::nullopt, kEdited, false,
       KeptBecause::notOurs},
  };
  for (const auto& c : cases) {
    Scene scene;
    {
      WrittenFiles record(scene.recordPath);
      if (c.programWrote) {
        scene.put(*c.programWrote);
        record.noteWritten(scene.output, *c.programWrote);
        ASSERT_TRUE(record.store().ok);
      }
    }
    if (c.existing) scene.put(*c.existing);
    // Read again, as the next run of the program does.
    WrittenFiles record(scene.recordPath);
    const ReplaceVerdict unasked = replaceVerdict(scene.output, kWritten, {true, &record});
    EXPECT_EQ(unasked.replace, c.unaskedReplaces) << c.label;
    if (c.why) {
      EXPECT_EQ(unasked.why, *c.why) << c.label;
    }

    int questions = 0;
    const auto answer = [&](bool yes) {
      // Each call with a callback asks only where the unasked verdict keeps the file. So questions
      // reaches 2 in those cases, one yes and one no, and stays 0 otherwise. A yes replaces, and a
      // no keeps with KeptBecause::declined. Without a callback and with false as the first field,
      // the file is always replaced.
      return SaveOrigin{false, &record, [&, yes](const std::string& path) {
                          EXPECT_EQ(path, scene.output);
                          ++questions;
                          return yes;
                        }};
    };
    EXPECT_TRUE(replaceVerdict(scene.output, kWritten, answer(true)).replace) << c.label;
    const ReplaceVerdict declined = replaceVerdict(scene.output, kWritten, answer(false));
    EXPECT_EQ(declined.replace, c.unaskedReplaces) << c.label << ": Save asks where it keeps";
    if (!declined.replace) {
      EXPECT_EQ(declined.why, KeptBecause::declined) << c.label;
    }
    EXPECT_EQ(questions, c.unaskedReplaces ? 0 : 2) << c.label;
    EXPECT_TRUE(replaceVerdict(scene.output, kWritten, {false, &record}).replace)
        << c.label << ": Save As asks in its own dialog";
  }
}

TEST(EditedFiles, ALostOrBrokenRecordKeepsEveryFile) {
  // An empty, truncated or non-object record keeps the file, even though the program did write it.
  // So does having no record at all.
  for (const char* record : {"", "{\"format\": \"talvoren written files\", \"files\": [", "[]"}) {
    Scene scene;
    scene.put(kEarlier);
    WrittenFiles written(scene.recordPath);
    written.noteWritten(scene.output, kEarlier);
    ASSERT_TRUE(written.store().ok);
    scene.folder.writeFile("written-files.json", record);
    WrittenFiles reread(scene.recordPath);
    EXPECT_FALSE(replaceVerdict(scene.output, kWritten, {true, &reread}).replace) << record;
    EXPECT_FALSE(replaceVerdict(scene.output, kWritten, {true, nullptr}).replace) << record;
  }
}

TEST(EditedFiles, TheRecordKeepsTheLastFilesWritten) {
  Scene scene;
  {
    WrittenFiles record(scene.recordPath);
    // The record holds only the last kKeptFiles paths. Noting kKeptFiles + 5 files drops paths 0
    // to 4 and keeps 5 onwards.
    for (std::size_t k = 0; k < WrittenFiles::kKeptFiles + 5; ++k) {
      record.noteWritten(scene.folder.text() + std::to_string(k) + ".srt", "x");
    }
    ASSERT_TRUE(record.store().ok);
  }
  WrittenFiles record(scene.recordPath);
  // The file gets the "x" that was noted while the bytes about to be written are "y", so asWritten
  // can come only from the record.
  const auto programWrote = [&](std::size_t k) {
    const std::string path = scene.folder.text() + std::to_string(k) + ".srt";
    scene.folder.writeFile(std::to_string(k) + ".srt", "x");
    return record.standing(path, "y") == FileStanding::asWritten;
  };
  EXPECT_FALSE(programWrote(0)) << "the oldest go first";
  EXPECT_FALSE(programWrote(4));
  EXPECT_TRUE(programWrote(5));
  EXPECT_TRUE(programWrote(WrittenFiles::kKeptFiles + 4));
}

// The timed saves of a table being edited: each save writes the file its edits made, as the
// record knows it; a file someone else wrote meanwhile is left, and said to be.
TEST(EditedFiles, TheTimedSavesOfATableBeingEditedKeepWritingItsFile) {
  Scene scene;
  scene.put(kEdited);
  WrittenFiles record(scene.recordPath);
  std::vector<SubtitleRow> rows = {test::rowAt(0, 1000, "一")};
  const SaveOrigin origin{true, &record};
  const auto save = [&] {
    return saveDraftToFolder(scene.folder.text(), "Demo", rows, 1, {}, {}, origin);
  };

  // A file that was there before any save is kept as notOurs. Once it is removed, each save writes
  // and notes its bytes, so the next save of changed rows replaces it unasked. Bytes put there by
  // anyone else then make it changedSince.
  DraftSaveResult result = save();
  ASSERT_EQ(result.kept.size(), 1u) << "a file the program did not write";
  EXPECT_TRUE(result.written.empty());
  EXPECT_EQ(result.kept[0].path, scene.output);
  EXPECT_EQ(result.kept[0].keptBecause, KeptBecause::notOurs);
  EXPECT_EQ(fileBytes(scene.output), kEdited);

  std::filesystem::remove(scene.output);
  for (const char* text : {"一", "一（改）", "一（再改）"}) {
    rows[0].text = text;
    result = save();
    ASSERT_EQ(result.written.size(), 1u) << text;
    EXPECT_EQ(fileBytes(scene.output), exportFileBytes(rows, 1)) << text;
    EXPECT_TRUE(result.kept.empty());
  }

  scene.put(kEdited);
  result = save();
  ASSERT_EQ(result.kept.size(), 1u) << "another program wrote it since";
  EXPECT_EQ(result.kept[0].keptBecause, KeptBecause::changedSince);
  EXPECT_EQ(fileBytes(scene.output), kEdited);
}

}  // namespace
}  // namespace talvoren
