/*
 * Kept corrections carry a user's edits of subtitle rows across readings of a draft. An edit is
 * noted per timeline with noteEdit, saved in the CorrectionStore, and applied again by
 * readCorrectedDraft or withKeptCorrections when the draft is read. The tests rewrite the draft
 * between readings the way the editor would, then check each row's words and times. They also
 * check how many corrections were applied and how many were set aside because the draft's value no
 * longer matches the one the correction was made on.
 */
#include "corrections/subtitle_corrections.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "corpus.h"
#include "corrections/corrected_reading.h"
#include "desktop/table_rows.h"
#include "draft_versions.h"
#include "json/json_document.h"
#include "platform/file_bytes.h"
#include "temp_folder.h"

namespace talvoren {
namespace {

using test::DraftSubtitle;
using test::draftText;

// Drafts in a folder of drafts, and the store of corrections beside them, as the program keeps it
// beside config.ini.
struct Scene {
  // The store is declared after folder, so folder exists when the store's path is built from it.
  test::TempFolder folder;
  CorrectionStore store{folder.text() + "corrections"};

  // Builds the path with the platform separator; it names the same folder writeDraft writes under
  // drafts/.
  std::string draftFolder(const std::string& name) const {
    return folder.text() + "drafts" + sep() + name;
  }
  static std::string sep() {
    return std::string(1, static_cast<char>(std::filesystem::path::preferred_separator));
  }

  void writeDraft(const std::string& name, const std::string& text) const {
    folder.writeFile("drafts/" + name + "/draft_content.json", text);
  }

  // Each read parses into a fresh document. The empty timelineId reads the main timeline.
  CorrectedReading read(const std::string& name, const std::string& timelineId = {}) const {
    JsonDocument document;
    return readCorrectedDraft(draftFolder(name), timelineId, document, store);
  }

  // The user's edit of the row of `material` in the draft `name`, kept as the program keeps it.
  void correct(const std::string& name, const std::string& material,
               const std::function<void(SubtitleRow&)>& edit) const {
    // Reads through the store, so corrections saved earlier are already applied. Only the row with
    // the given material is edited.
    CorrectedReading reading = read(name);
    for (SubtitleRow& row : reading.reading.rows) {
      if (row.materialId != material) continue;
      // noteEdit compares the row before and after the edit, so the copy must be taken before edit
      // changes it.
      const SubtitleRow before = row;
      edit(row);
      // The edit is kept under the timeline the reading came from.
      reading.kept[reading.timelineId].noteEdit(before, row);
    }
    // Saved under the reading's identity, its draft id and folder, which decides the file it goes
    // into.
    ASSERT_TRUE(store.save(reading.identity, reading.kept).ok);
  }
};

// Returns nullptr when no row has that material, which is how a removed subtitle shows.
const SubtitleRow* rowOf(const CorrectedReading& reading, const std::string& material) {
  const auto& rows = reading.reading.rows;
  const auto found = std::ranges::find(rows, material, &SubtitleRow::materialId);
  return found == rows.end() ? nullptr : &*found;
}

// Three subtitles of one second each, in microseconds: S1 runs 0–1 s, S2 1–2 s and S3 2–3 s, with
// materials T1 to T3.
std::vector<DraftSubtitle> firstVersion() {
  return {{"S1", "T1", 0, 1000000, "甲"},
          {"S2", "T2", 1000000, 1000000, "乙"},
          {"S3", "T3", 2000000, 1000000, "丙"}};
}

constexpr char kCorrectedWords[] = "乙（改）";
// T3's time corrected to 2 s – 2.5 s, half a second shorter than the draft's 2 s – 3 s.
constexpr char kCorrectedTime[] = "00:00:02,000 --> 00:00:02,500";

// The user corrects the words of T2 and the time of T3; the editor then writes the draft again
// with changes of its own.
TEST(KeptCorrections, FollowTheirSubtitlesThroughTheEditorsChanges) {
  // applied counts corrections put back on their rows; setAside counts those kept but not applied
  // because the editor changed that field.
  const struct {
    const char* label;
    std::function<void(std::vector<DraftSubtitle>&)> editorsChange;
    const char* wordsOfT2;  // nullptr: the row is gone
    const char* timeOfT3;
    std::size_t applied;
    std::size_t setAside;
  } cases[] = {
      {"unchanged", [](auto&) {}, kCorrectedWords, kCorrectedTime, 2, 0},
      {"a subtitle added before",
       [](auto& s) {
         // A subtitle added before T2 shifts every place, yet both corrections still apply: they
         // follow their material, not their index.
         s.insert(s.begin(), {"S0", "T0", 0, 500000, "新"});
       },
       kCorrectedWords, kCorrectedTime, 2, 0},
      {"another subtitle removed", [](auto& s) { s.erase(s.begin()); }, kCorrectedWords,
       kCorrectedTime, 2, 0},
      {"every time moved by a second",
       [](auto& s) {
         // T3's draft time becomes 3 s – 4 s, no longer the 2 s – 3 s its correction was made on.
         // The time correction is set aside and the editor's time shows, while T2's words still
         // apply: 1 applied, 1 set aside.
         for (DraftSubtitle& each : s) each.start += 1000000;
       },
       kCorrectedWords, "00:00:03,000 --> 00:00:04,000", 1, 1},
      {"moved to another track and time",
       [](auto& s) {
         // T2 moves to track 2 and starts at 5 s, yet only its words were corrected, and they
         // still match, so both corrections apply.
         s[1].track = 2;
         s[1].start = 5000000;
       },
       kCorrectedWords, kCorrectedTime, 2, 0},
      {"its words changed in the editor", [](auto& s) { s[1].words = "乙乙"; }, "乙乙",
       kCorrectedTime, 1, 1},
      {"its colour changed only",
       [](auto& s) { s[1].colour = "1.000000, 0.000000, 0.000000, 1.000000"; }, kCorrectedWords,
       kCorrectedTime, 2, 0},
      {"the other one retimed in the editor", [](auto& s) { s[2].duration = 2000000; },
       kCorrectedWords, "00:00:02,000 --> 00:00:04,000", 1, 1},
      {"its subtitle removed", [](auto& s) { s.erase(s.begin() + 1); }, nullptr, kCorrectedTime, 1,
       0},
  };
  // A fresh Scene for each case, so no store or draft carries over.
  for (const auto& c : cases) {
    Scene scene;
    std::vector<DraftSubtitle> subtitles = firstVersion();
    scene.writeDraft("草稿", test::draftText("D-1", subtitles));
    scene.correct("草稿", "T2", [](SubtitleRow& row) { row.text = kCorrectedWords; });
    scene.correct("草稿", "T3", [](SubtitleRow& row) { row.timeRange = kCorrectedTime; });

    // The editor's change comes after both corrections are saved, as a rewrite of a draft that
    // already has corrections.
    c.editorsChange(subtitles);
    scene.writeDraft("草稿", test::draftText("D-1", subtitles));
    const CorrectedReading reading = scene.read("草稿");
    ASSERT_EQ(reading.reading.outcome, DraftOutcome::rowsRead) << c.label;
    const SubtitleRow* t2 = rowOf(reading, "T2");
    // With T2 removed its correction has no row: it counts as neither applied nor set aside, which
    // gives 1 applied and 0 set aside.
    if (c.wordsOfT2) {
      ASSERT_TRUE(t2) << c.label;
      EXPECT_EQ(t2->text, c.wordsOfT2) << c.label;
    } else {
      EXPECT_FALSE(t2) << c.label;
    }
    ASSERT_TRUE(rowOf(reading, "T3")) << c.label;
    EXPECT_EQ(rowOf(reading, "T3")->timeRange, c.timeOfT3) << c.label;
    EXPECT_EQ(reading.applied.applied, c.applied) << c.label;
    EXPECT_EQ(reading.applied.setAside, c.setAside) << c.label;
  }
}

// A correction set aside is kept: it applies again once the editor's words come back.
TEST(KeptCorrections, ASetAsideCorrectionAppliesAgainWhenTheWordsComeBack) {
  Scene scene;
  std::vector<DraftSubtitle> subtitles = firstVersion();
  scene.writeDraft("草稿", test::draftText("D-1", subtitles));
  scene.correct("草稿", "T2", [](SubtitleRow& row) { row.text = kCorrectedWords; });
  // The editor's 乙乙 differs from the 乙 the correction was made on, so the correction is set aside.
  subtitles[1].words = "乙乙";
  scene.writeDraft("草稿", test::draftText("D-1", subtitles));
  EXPECT_EQ(scene.read("草稿").applied.setAside, 1u);
  // With the words back to 乙 the same stored correction applies again; being set aside did not
  // drop it.
  subtitles[1].words = "乙";
  scene.writeDraft("草稿", test::draftText("D-1", subtitles));
  const CorrectedReading reading = scene.read("草稿");
  EXPECT_EQ(reading.applied.applied, 1u);
  EXPECT_EQ(rowOf(reading, "T2")->text, kCorrectedWords);
}

// A merged row's lines are each their own subtitle's.
TEST(KeptCorrections, EachMemberOfAMergedRowKeepsItsOwn) {
  Scene scene;
  // Both subtitles run 0–1 s on tracks 1 and 2, so the merged choice shows them as one table row.
  const std::vector<DraftSubtitle> subtitles = {{"S1", "T1", 0, 1000000, "一", 1},
                                                {"S2", "T2", 0, 1000000, "one", 2}};
  scene.writeDraft("双语", test::draftText("D-2", subtitles));
  CorrectedReading reading = scene.read("双语");
  ExportChoices choices;
  choices.sameTime = SameTimeTexts::merged;
  const std::vector<RowMembers> shown = tableRowMembers(reading.reading.rows, choices);
  ASSERT_EQ(shown.size(), 1u);
  const std::vector<SubtitleRow> before = reading.reading.rows;
  // The merged cell is written with only the first line changed. Each line goes back to its own
  // subtitle.
  writeTableCell(reading.reading.rows, shown[0], 1, "一（改） / one");
  // Each row is compared with its own copy from before the write.
  for (std::size_t k = 0; k < before.size(); ++k)
    reading.kept[""].noteEdit(before[k], reading.reading.rows[k]);
  // Only T1 changed; T2's line keeps its draft words and is no correction.
  EXPECT_EQ(reading.kept[""].fieldCount(), 1u) << "the untouched line is no correction";
  ASSERT_TRUE(scene.store.save(reading.identity, reading.kept).ok);

  const CorrectedReading again = scene.read("双语");
  EXPECT_EQ(again.applied.applied, 1u);
  EXPECT_EQ(rowOf(again, "T1")->text, "一（改）");
  EXPECT_EQ(rowOf(again, "T2")->text, "one");
}

// Each timeline of a project has its own corrections.
TEST(KeptCorrections, BelongToTheirTimeline) {
  Scene scene;
  scene.writeDraft("项目", test::draftText("D-3", firstVersion()));
  CorrectedReading reading = scene.read("项目");
  SubtitleRow corrected = reading.reading.rows[1];
  corrected.text = kCorrectedWords;
  // The correction is kept under "timeline-2" only, so a read of the main timeline applies
  // nothing.
  reading.kept["timeline-2"].noteEdit(reading.reading.rows[1], corrected);
  ASSERT_TRUE(scene.store.save(reading.identity, reading.kept).ok);
  EXPECT_EQ(scene.read("项目").applied.applied, 0u) << "the main timeline has none";
  // The same document read as the other timeline's.
  JsonDocument document;
  const std::string folder = scene.draftFolder("项目");
  // withKeptCorrections applies timeline-2's corrections to a plain reading of the same folder.
  const CorrectedReading second =
      withKeptCorrections(readDraftFolder(folder, document), folder, "timeline-2", scene.store);
  ASSERT_TRUE(rowOf(second, "T2"));
  EXPECT_EQ(second.applied.applied, 1u);
  EXPECT_EQ(rowOf(second, "T2")->text, kCorrectedWords);
}

// A draft keeps its corrections by its id when the editor renames its folder; a copy of the folder
// (the same id) and a draft without an id are told apart by the folder's name.
TEST(KeptCorrections, FollowARenamedDraftButNotItsCopy) {
  Scene scene;
  scene.writeDraft("原稿", test::draftText("D-4", firstVersion()));
  // 原稿 2 is a copy carrying the same id D-4; the 无编号 pair have empty ids.
  scene.writeDraft("原稿 2", test::draftText("D-4", firstVersion()));
  scene.writeDraft("无编号", test::draftText("", firstVersion()));
  scene.writeDraft("无编号 2", test::draftText("", firstVersion()));
  for (const char* name : {"原稿", "无编号"})
    scene.correct(name, "T2", [](SubtitleRow& row) { row.text = kCorrectedWords; });

  EXPECT_EQ(scene.read("原稿").applied.applied, 1u);
  // Same id, different folder name: the copy takes none of the original's corrections.
  EXPECT_EQ(scene.read("原稿 2").applied.applied, 0u) << "a copy is another draft";
  EXPECT_EQ(scene.read("无编号").applied.applied, 1u);
  EXPECT_EQ(scene.read("无编号 2").applied.applied, 0u);

  // After renaming 原稿, the copy 原稿 2 still has id D-4, yet the renamed folder keeps the
  // corrections.
  std::filesystem::rename(scene.folder.path() / "drafts" / std::filesystem::path(u8"原稿"),
                          scene.folder.path() / "drafts" / std::filesystem::path(u8"改名"));
  const CorrectedReading renamed = scene.read("改名");
  EXPECT_EQ(renamed.applied.applied, 1u);
  EXPECT_EQ(rowOf(renamed, "T2")->text, kCorrectedWords);
  scene.correct("改名", "T1", [](SubtitleRow& row) { row.text = "甲（改）"; });
  // A new edit on the renamed draft joins its kept correction, giving 2, while the copy still has
  // none.
  EXPECT_EQ(scene.read("改名").applied.applied, 2u) << "the renamed draft's part is its own now";
  EXPECT_EQ(scene.read("原稿 2").applied.applied, 0u);
}

TEST(KeptCorrections, AFieldBroughtBackToTheDraftsValueIsNoCorrection) {
  SubtitleRow draft;
  draft.materialId = "T1";
  draft.text = "原文";
  draft.timeRange = "00:00:00,000 --> 00:00:01,000";
  TimelineCorrections corrections;
  SubtitleRow once = draft;
  once.text = "一改";
  // A first edit records the draft's words 原文 as the value the correction was made on.
  corrections.noteEdit(draft, once);
  SubtitleRow twice = once;
  twice.text = "再改";
  corrections.noteEdit(once, twice);
  ASSERT_EQ(corrections.fieldCount(), 1u);
  // The second edit started from 一改, yet the correction still holds 原文 as the draft's value, with
  // only the corrected words updated.
  EXPECT_EQ(corrections.all().begin()->second.text->draft, "原文") << "made on the draft's words";
  EXPECT_EQ(corrections.all().begin()->second.text->corrected, "再改");
  SubtitleRow back = twice;
  back.text = "原文";
  // Bringing the words back to 原文 removes the correction, leaving none.
  corrections.noteEdit(twice, back);
  EXPECT_TRUE(corrections.empty());

  corrections.noteEdit(draft, once);
  SubtitleRow restored = once;
  // restore puts the draft's value back on the row and drops the correction. A second call finds
  // nothing and returns false.
  EXPECT_TRUE(corrections.restore(restored));
  EXPECT_EQ(restored.text, "原文");
  EXPECT_TRUE(corrections.empty());
  EXPECT_FALSE(corrections.restore(restored));
}

// Drafts written before materials had ids: a material is known by its place.
TEST(KeptCorrections, APositionalDraftIsMatchedByPlace) {
  // A fixture draft whose materials have no ids, so rows can only be matched by place.
  const auto fixtures = std::filesystem::path(TALVOREN_FIXTURES_DIR) / "drafts";
  Scene scene;
  scene.writeDraft("旧", fileBytes(test::TempFolder::utf8(fixtures / "positional-plain" /
                                                          "draft_content.json")));
  CorrectedReading reading = scene.read("旧");
  ASSERT_FALSE(reading.reading.rows.empty());
  // The last row is corrected and must come back at the same place.
  SubtitleRow corrected = reading.reading.rows.back();
  corrected.text = "改";
  reading.kept[""].noteEdit(reading.reading.rows.back(), corrected);
  ASSERT_TRUE(scene.store.save(reading.identity, reading.kept).ok);
  const CorrectedReading again = scene.read("旧");
  EXPECT_EQ(again.applied.applied, 1u);
  EXPECT_EQ(again.reading.rows.back().text, "改");
}

// Real drafts on top: a correction of a middle subtitle of each comes back at its place.
TEST(KeptCorrections, RealDraftsTakeTheirCorrectionsBack) {
  // Skipped without the corpus. Every subfolder's draft_content.json is tried, passing over empty
  // files and drafts that read no rows.
  const auto corpus = test::corpusDir("drafts");
  if (!corpus) GTEST_SKIP() << "no corpus beside this checkout";
  std::size_t tried = 0;
  for (const auto& entry : std::filesystem::directory_iterator(*corpus)) {
    Scene scene;
    const std::string name = test::TempFolder::utf8(entry.path().filename());
    const Bytes bytes = fileBytes(test::TempFolder::utf8(entry.path() / "draft_content.json"));
    if (bytes.empty()) continue;
    scene.writeDraft(name, bytes);
    CorrectedReading reading = scene.read(name);
    if (reading.reading.rows.empty()) continue;
    // Index size / 2 picks a middle row; for 7 rows it is row 3.
    const std::size_t middle = reading.reading.rows.size() / 2;
    SubtitleRow corrected = reading.reading.rows[middle];
    corrected.text += "（改）";
    reading.kept[""].noteEdit(reading.reading.rows[middle], corrected);
    ASSERT_TRUE(scene.store.save(reading.identity, reading.kept).ok) << name;
    const CorrectedReading again = scene.read(name);
    EXPECT_EQ(again.applied.applied, 1u) << name;
    EXPECT_EQ(again.reading.rows[middle].text, corrected.text) << name;
    ++tried;
  }
  // More than three drafts must have been tried, so a corpus that yields almost nothing fails
  // instead of passing.
  EXPECT_GT(tried, 3u);
}

}  // namespace
}  // namespace talvoren
