/*
 * Checks CorrectionStore, which keeps one JSON file of kept corrections for each draft inside the
 * folder it is given. save writes the corrections, or removes the file when there are none; load
 * reads them back; filePath gives the file's name, derived from the draft's id and folder.
 * readCorrectedDraft sets aside a file the store cannot take, so the draft is still read and a
 * later save starts afresh.
 */
#include "corrections/correction_store.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "corrections/corrected_reading.h"
#include "draft_versions.h"
#include "json/json_document.h"
#include "platform/file_bytes.h"
#include "temp_folder.h"

namespace talvoren {
namespace {

// Builds kept corrections for the main timeline, keyed "", holding one correction on S2/T2 whose
// draft words are 乙; the other field is left empty.
KeptCorrections oneCorrection(const std::string& words) {
  KeptCorrections kept;
  kept[""].set({"S2", "T2"}, {FieldCorrection{"乙", words}, std::nullopt});
  return kept;
}

// The file a person may open: UTF-8 JSON that names the draft and holds the words as typed.
TEST(CorrectionStore, KeepsOneReadableFilePerDraft) {
  const test::TempFolder folder;
  const CorrectionStore store(folder.text() + "corrections");
  const DraftIdentity draft{"D-1", folder.text() + "草稿"};
  ASSERT_TRUE(store.save(draft, oneCorrection("乙（改）\n第二行")).ok);
  const std::string text = fileBytes(store.filePath(draft));
  EXPECT_NE(text.find("\"draft_id\": \"D-1\""), std::string::npos) << text;
  // The newline typed in the words is stored escaped as \n, and load gives back corrections equal
  // to those saved.
  EXPECT_NE(text.find("乙（改）\\n第二行"), std::string::npos) << text;
  EXPECT_EQ(store.load(draft).kept, oneCorrection("乙（改）\n第二行"));

  // Saving empty corrections removes the draft's file instead of writing an empty one.
  ASSERT_TRUE(store.save(draft, {}).ok);
  EXPECT_EQ(test::TempFolder::namesIn(folder.path() / "corrections").size(), 0u)
      << "a draft without corrections keeps no file";
}

// A file that cannot be taken never stops a draft from being read: it is set aside, and said to be.
TEST(CorrectionStore, SetsAsideAFileItCannotTake) {
  // The cases are a truncated document, a version-2 document and a JSON array where an object
  // belongs.
  const struct {
    const char* label;
    std::string text;
  } cases[] = {
      {"broken", "{\"format\": \"talvoren corrections\", \"version\": 1, \"folders\": ["},
      {"of another version", "{\"format\": \"talvoren corrections\", \"version\": 2}"},
      {"another kind of file", "[1, 2, 3]"},
  };
  for (const auto& c : cases) {
    const test::TempFolder folder;
    const CorrectionStore store(folder.text() + "corrections");
    folder.writeFile("drafts/草稿/draft_content.json",
                     test::draftText("D-1", {{"S2", "T2", 0, 1000000, "乙"}}));
    const std::string draftFolder = test::TempFolder::utf8(folder.path() / "drafts" / u8"草稿");
    const DraftIdentity draft{"D-1", draftFolder};
    folder.writeFile("corrections/D-1.json", c.text);
    ASSERT_EQ(store.filePath(draft),
              test::TempFolder::utf8(folder.path() / "corrections" / "D-1.json"));

    JsonDocument document;
    // The draft is still read in full: its one row comes back even though the corrections file is
    // bad.
    const CorrectedReading reading = readCorrectedDraft(draftFolder, "", document, store);
    EXPECT_EQ(reading.reading.rows.size(), 1u) << c.label;
    EXPECT_FALSE(reading.setAsideReason.empty()) << c.label;
    // The file is moved aside byte for byte, and its old name is gone, so the save after it writes
    // a fresh file that loads back.
    EXPECT_EQ(fileBytes(reading.setAsideAs), c.text) << c.label << ": kept whole";
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "corrections" / "D-1.json")) << c.label;
    ASSERT_TRUE(store.save(draft, oneCorrection("新")).ok) << c.label;
    EXPECT_EQ(store.load(draft).kept, oneCorrection("新")) << c.label;
  }
}

// Ids and folder names of every kind make a file name of their own.
TEST(CorrectionStore, GivesEveryDraftAFileNameOfItsOwn) {
  const test::TempFolder folder;
  const CorrectionStore store(folder.text() + "corrections");
  // A 300-character id and the same id with one more character show that a long id turned into a
  // file name stays distinct.
  const std::string longId(300, 'x');
  // The ids include path separators and a colon. Drafts with empty ids must be told apart by
  // folder name, including a name with a trailing dot and a 200-character name.
  const DraftIdentity drafts[] = {
      {"D-1", "/a/x"},  {"D/1", "/a/x"},        {"D:1", "/a/x"},
      {longId, "/a/x"}, {longId + "y", "/a/x"}, {"", "/a/D-1"},
      {"", "/a/草稿"},  {"", "/a/草稿."},       {"", "/a/" + std::string(200, 'z')},
  };
  std::set<std::string> names;
  for (const DraftIdentity& draft : drafts) {
    ASSERT_TRUE(store.save(draft, oneCorrection(draft.draftId + draft.folder)).ok) << draft.draftId;
    names.insert(store.filePath(draft));
  }
  // Nine drafts give nine distinct file names, so none collided.
  EXPECT_EQ(names.size(), std::size(drafts));
  // Each correction's words are the draft's id plus its folder, so files swapped between drafts
  // would show here.
  for (const DraftIdentity& draft : drafts)
    EXPECT_EQ(store.load(draft).kept, oneCorrection(draft.draftId + draft.folder)) << draft.draftId;
}

}  // namespace
}  // namespace talvoren
