/*
 * Checks saving a draft's chosen rows to subtitle files. saveDraftToFolder writes into a folder
 * under a base name, saveDraftAs writes at a typed path, and folderSaveIsWritten tells whether the
 * files a save would write already hold the rows. Each test uses its own temporary folder and
 * compares file bytes with exportFileBytes of chosenRows. The result lists files written and files
 * failed with their reasons, plus refused, notAFolder and nothingToSave flags. These tell a
 * refusal or a bad folder apart from having nothing to save.
 */
#include "export/draft_save.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "export/export_text.h"
#include "platform/file_bytes.h"
#include "row_fixture.h"
#include "temp_folder.h"

namespace talvoren {
namespace {

using Strings = std::vector<std::string>;

// Chinese on track 1, English on track 2 at the same times, a title on track 3.
const std::vector<SubtitleRow> kRows = {
    test::rowAt(0, 1000, "一", 1),
    test::rowAt(0, 1000, "one", 2),
    test::rowAt(2000, 3000, "Title", 3, RowKind::text),
};

// Default choices with only the same-time handling set.
ExportChoices sameTime(SameTimeTexts choice) {
  ExportChoices choices;
  choices.sameTime = choice;
  return choices;
}

// Paths of the files in their given order, so a whole list can be compared at once.
Strings paths(const std::vector<SaveFile>& files) {
  Strings out;
  for (const SaveFile& file : files) out.push_back(file.path);
  return out;
}

// Merged gives a single file whose track is 0. Style 1 names it .srt, and the same number goes to
// exportFileBytes as the format.
TEST(DraftSave, TheOneFileHasTheBytesOfTheChosenRows) {
  test::TempFolder folder;
  const ExportChoices merged = sameTime(SameTimeTexts::merged);
  const DraftSaveResult result = saveDraftToFolder(folder.text(), "Demo", kRows, 1, merged, {});
  const std::string path = folder.text() + "Demo.srt";
  ASSERT_EQ(paths(result.written), Strings{path});
  EXPECT_EQ(result.written[0].track, 0);
  EXPECT_TRUE(result.failed.empty());
  EXPECT_EQ(fileBytes(path), exportFileBytes(chosenRows(kRows, merged), 1));
  EXPECT_EQ(folder.names(), Strings{"Demo.srt"});
}

// Whether the files Save would write hold the rows already: every one of them, byte for byte.
TEST(DraftSave, TheFilesASaveWouldWriteAreKnownToHoldTheRows) {
  // For both separate and by-track saves, the check is false before any file exists and true after
  // a save. It turns false once one row's text changes and true again after the corrected rows are
  // saved.
  for (const SameTimeTexts choice : {SameTimeTexts::separate, SameTimeTexts::byTrack}) {
    test::TempFolder folder;
    const ExportChoices choices = sameTime(choice);
    const auto holds = [&](const std::vector<SubtitleRow>& rows) {
      return folderSaveIsWritten(folder.text(), "Demo", rows, 1, choices, {});
    };
    EXPECT_FALSE(holds(kRows)) << "no file yet";
    saveDraftToFolder(folder.text(), "Demo", kRows, 1, choices, {});
    EXPECT_TRUE(holds(kRows));
    std::vector<SubtitleRow> corrected = kRows;
    corrected[1].text = "one (corrected)";
    EXPECT_FALSE(holds(corrected));
    saveDraftToFolder(folder.text(), "Demo", corrected, 1, choices, {});
    EXPECT_TRUE(holds(corrected));
  }
}

// Style 3 gives .ass files, one per track. Each file's track number minus one indexes kRows,
// because tracks 1 to 3 sit at indices 0 to 2, one row each. The canvas is passed through to
// exportFileBytes.
TEST(DraftSave, OneFilePerTrackBesideEachOther) {
  test::TempFolder folder;
  const ExportChoices byTrack = sameTime(SameTimeTexts::byTrack);
  const DraftCanvas canvas{1080, 1920};
  const DraftSaveResult result =
      saveDraftToFolder(folder.text(), "草稿", kRows, 3, byTrack, canvas);
  ASSERT_EQ(result.written.size(), 3u);
  EXPECT_TRUE(result.failed.empty());
  EXPECT_EQ(folder.names(), (Strings{"草稿.track1.ass", "草稿.track2.ass", "草稿.track3.ass"}));
  for (const SaveFile& file : result.written) {
    const std::vector<SubtitleRow> rows = {kRows[static_cast<std::size_t>(file.track - 1)]};
    EXPECT_EQ(fileBytes(file.path), exportFileBytes(rows, 3, canvas)) << file.path;
  }
}

// By track, ".trackN" goes before the last extension of the chosen name, so "a.b.vtt" gives
// "a.b.track1.vtt". A name without an extension just gets the suffix appended. Separate keeps
// every row in the one file named.
TEST(DraftSave, SaveAsWritesBesideTheChosenName) {
  test::TempFolder folder;
  const struct {
    const char* chosen;
    ExportChoices choices;
    Strings names;
  } cases[] = {
      {"mine.srt", sameTime(SameTimeTexts::separate), {"mine.srt"}},
      {"mine.srt",
       sameTime(SameTimeTexts::byTrack),
       {"mine.track1.srt", "mine.track2.srt", "mine.track3.srt"}},
      {"a.b.vtt",
       sameTime(SameTimeTexts::byTrack),
       {"a.b.track1.vtt", "a.b.track2.vtt", "a.b.track3.vtt"}},
      {"no extension",
       sameTime(SameTimeTexts::byTrack),
       {"no extension.track1", "no extension.track2", "no extension.track3"}},
  };
  for (const auto& c : cases) {
    test::TempFolder into;
    const DraftSaveResult result = saveDraftAs(into.text() + c.chosen, kRows, 1, c.choices, {});
    EXPECT_EQ(into.names(), c.names) << c.chosen;
    EXPECT_EQ(result.written.size(), c.names.size()) << c.chosen;
  }
  // A dot in a folder's name is no extension.
  const std::string dotted = folder.makeFolder("v1.0").string() + "/clip";
  // The extension is looked for only in the last path component, so "clip" under "v1.0" has none.
  ASSERT_EQ(saveDraftAs(dotted, kRows, 1, sameTime(SameTimeTexts::byTrack), {}).written.size(), 3u);
  EXPECT_EQ(test::TempFolder::namesIn(folder.path() / "v1.0"),
            (Strings{"clip.track1", "clip.track2", "clip.track3"}));
}

TEST(DraftSave, NothingChosenWritesNothing) {
  test::TempFolder folder;
  ExportChoices none;
  // Chosen tracks with an empty list selects no row, whatever the same-time handling. Empty rows
  // with default choices do the same. Either way nothing is written and no file is created.
  none.texts = TextSelection::chosenTracks;
  for (const SameTimeTexts choice :
       {SameTimeTexts::separate, SameTimeTexts::merged, SameTimeTexts::byTrack}) {
    none.sameTime = choice;
    EXPECT_TRUE(saveDraftToFolder(folder.text(), "Demo", kRows, 1, none, {}).nothingToSave());
  }
  EXPECT_TRUE(saveDraftToFolder(folder.text(), "Demo", {}, 1, {}, {}).nothingToSave());
  EXPECT_TRUE(folder.names().empty());
}

TEST(DraftSave, EveryFileThatFailsIsNamedWithItsReason) {
  test::TempFolder folder;
  // Only the save folder itself is made again, not the folders above it.
  const std::string gone = folder.text() + "gone/deeper/";
  // The missing folder two levels down is not created, so each of the three track files fails with
  // its own path and a non-empty reason. Rows were chosen, so this is not counted as nothing to
  // save.
  const DraftSaveResult result =
      saveDraftToFolder(gone, "Demo", kRows, 1, sameTime(SameTimeTexts::byTrack), {});
  EXPECT_TRUE(result.written.empty());
  ASSERT_EQ(result.failed.size(), 3u);
  EXPECT_FALSE(result.nothingToSave());
  EXPECT_EQ(result.failed[1].track, 2);
  EXPECT_EQ(result.failed[1].path, gone + "Demo.track2.srt");
  EXPECT_FALSE(result.failed[1].reason.empty());
  EXPECT_TRUE(folder.names().empty());
}

// A save folder deleted while the program runs is made again before the save.
TEST(DraftSave, ASaveFolderThatWasDeletedIsMadeAgain) {
  test::TempFolder folder;
  // The folder is made and then removed, so the path is known but absent when the save runs.
  const std::string saveFolder = test::TempFolder::utf8(folder.makeFolder("字幕保存")) + "/";
  std::filesystem::remove(folder.path() / u8"字幕保存");
  const ExportChoices merged = sameTime(SameTimeTexts::merged);
  const DraftSaveResult result = saveDraftToFolder(saveFolder, "Demo", kRows, 1, merged, {});
  ASSERT_EQ(paths(result.written), Strings{saveFolder + "Demo.srt"});
  EXPECT_EQ(fileBytes(saveFolder + "Demo.srt"), exportFileBytes(chosenRows(kRows, merged), 1));
}

// A save folder that is a file is said to be one, with nothing written and the file left as it
// was, instead of the system's "path not found" for each file of the save.
TEST(DraftSave, ASaveFolderThatIsAFileIsNoFolder) {
  test::TempFolder folder;
  folder.writeFile("字幕", "a file");
  const std::string saveFolder = folder.text() + "字幕/";
  const DraftSaveResult result =
      saveDraftToFolder(saveFolder, "Demo", kRows, 1, sameTime(SameTimeTexts::byTrack), {});
  EXPECT_TRUE(result.notAFolder);
  EXPECT_TRUE(result.written.empty());
  EXPECT_EQ(paths(result.failed),
            (Strings{saveFolder + "Demo.track1.srt", saveFolder + "Demo.track2.srt",
                     saveFolder + "Demo.track3.srt"}));
  // Every failed file carries the same fixed reason, and the file standing in the folder's place
  // keeps its bytes. The call after it is the control case with a real folder.
  for (const SaveFile& file : result.failed) EXPECT_EQ(file.reason, kNotAFolderReason);
  EXPECT_FALSE(result.nothingToSave());
  EXPECT_EQ(fileBytes(folder.text() + "字幕"), "a file");
  EXPECT_FALSE(saveDraftToFolder(folder.text(), "Demo", kRows, 1, {}, {}).notAFolder)
      << "a folder that is one";
}

// The extension typed decides the format, in any letter case; any other ending takes the style.
TEST(DraftSave, SaveAsWritesTheFormatOfTheTypedExtension) {
  test::TempFolder folder;
  const ExportChoices merged = sameTime(SameTimeTexts::merged);
  const struct {
    const char* name;
    int style;  // chosen in the program
    int written;
  } cases[] = {
      {"named.vtt", 1, 2}, {"named.TXT", 1, 0},  {"named.srt", 0, 1}, {"named.Ass", 1, 3},
      {"named.lrc", 5, 4}, {"named.json", 0, 5}, {"named.sub", 2, 2}, {"named", 3, 3},
  };
  // The style field is the program's choice and the written field is the format number expected. A
  // recognised extension wins in any case: .TXT gives 0, .srt 1, .vtt 2, .Ass 3, .lrc 4, .json 5.
  // An unrecognised ".sub", or no extension at all, falls back to the style.
  for (const auto& c : cases) {
    const std::string path = folder.text() + c.name;
    const DraftSaveResult result = saveDraftAs(path, kRows, c.style, merged, {});
    ASSERT_EQ(paths(result.written), Strings{path}) << c.name;
    EXPECT_EQ(fileBytes(path), exportFileBytes(chosenRows(kRows, merged), c.written)) << c.name;
  }
}

// Save As never writes where the editor keeps a draft, and writes none of the save's files then.
TEST(DraftSave, SaveAsRefusesTheEditorsOwnFiles) {
  test::TempFolder folder;
  const std::string draft = "{\"materials\":{}}";
  folder.writeFile("Demo/draft_content.json", draft);
  const struct {
    const char* chosen;
    SameTimeTexts sameTime;
  } cases[] = {
      {"Demo/draft_content.json", SameTimeTexts::merged},
      {"Demo/DRAFT_INFO.JSON", SameTimeTexts::merged},
      {"Demo/draft_meta_info.json", SameTimeTexts::merged},
      {"Demo/Timelines/subs.srt", SameTimeTexts::merged},
      {"Demo/Timelines/subs.srt", SameTimeTexts::byTrack},
  };
  // A refusal writes and fails nothing yet is not nothing to save. Editor file names are matched
  // without regard to case, even for a file that does not exist, like DRAFT_INFO.JSON. Any path
  // under Timelines is refused, by track as well as merged.
  for (const auto& c : cases) {
    const DraftSaveResult result =
        saveDraftAs(folder.text() + c.chosen, kRows, 1, sameTime(c.sameTime), {});
    EXPECT_TRUE(result.refused) << c.chosen;
    EXPECT_TRUE(result.written.empty() && result.failed.empty()) << c.chosen;
    EXPECT_FALSE(result.nothingToSave()) << c.chosen;
  }
  EXPECT_EQ(fileBytes(folder.text() + "Demo/draft_content.json"), draft);
  EXPECT_EQ(test::TempFolder::namesIn(folder.path() / "Demo"), Strings{"draft_content.json"});
}

// A save folder that is a draft's own folder, or inside its timelines, takes no file that would be
// the editor's; any other name in it is written.
TEST(DraftSave, SavesIntoAFolderRefuseTheEditorsOwnFiles) {
  test::TempFolder folder;
  const std::string draft = "{\"materials\":{}}";
  folder.writeFile("Demo/draft_content.json", draft);
  folder.makeFolder("Demo/Timelines/1A2B");
  const struct {
    const char* folder;
    const char* name;
    int style;
    SameTimeTexts sameTime;
    bool refused;
  } cases[] = {
      {"Demo/", "draft_content", 5, SameTimeTexts::merged, true},
      {"Demo/", "Draft_Meta_Info", 5, SameTimeTexts::merged, true},
      {"Demo/", "draft_content", 1, SameTimeTexts::merged, false},
      {"Demo/Timelines/1A2B/", "Demo", 1, SameTimeTexts::merged, true},
      {"Demo/Timelines/1A2B/", "Demo", 1, SameTimeTexts::byTrack, true},
  };
  // Style 5 turns the name "draft_content" into an editor file and is refused, while style 1 makes
  // "draft_content.srt", which is written. Every name inside a timeline's folder is refused. The
  // final listings show only the .srt beside the untouched draft.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.folder) + c.name);
    const DraftSaveResult result = saveDraftToFolder(folder.text() + c.folder, c.name, kRows,
                                                     c.style, sameTime(c.sameTime), {});
    EXPECT_EQ(result.refused, c.refused);
    EXPECT_EQ(result.written.empty(), c.refused);
  }
  EXPECT_EQ(fileBytes(folder.text() + "Demo/draft_content.json"), draft);
  EXPECT_EQ(test::TempFolder::namesIn(folder.path() / "Demo"),
            (Strings{"Timelines", "draft_content.json", "draft_content.srt"}));
  EXPECT_TRUE(test::TempFolder::namesIn(folder.path() / "Demo/Timelines/1A2B").empty());
}

}  // namespace
}  // namespace talvoren
