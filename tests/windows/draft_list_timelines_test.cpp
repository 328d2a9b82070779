// Projects of today's editors in the draft list: a row per live timeline, each named, marked and
// dated by its own file, and opened and saved as that timeline.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "corpus.h"
#include "desktop/import_status.h"
#include "draft_test_drafts.h"
#include "drafts/draft_reading.h"
#include "drafts/listed_draft.h"
#include "export/export_text.h"
#include "file_times_set.h"
#include "gui/popup_menu.h"
#include "json/json_document.h"
#include "platform/file_bytes.h"
#include "timeline_project.h"

namespace talvoren::test {
namespace {

namespace fs = std::filesystem;

// Checks that a project folder gives one row per timeline not marked deleted, each placed and
// dated by its own timeline file, and that opening, saving or batch-saving such a row uses that
// timeline's subtitles and a file named "project.timeline". The four times are an hour apart,
// newest first. The fixture skips when the shared corpus is missing, points saves at a temporary
// folder and fixes two combo choices. makeProject builds the project from corpus drafts,
// corpusReading gives the expected rows, and batchSaveSelected drives the context menu until the
// batch has finished.
constexpr int64_t kNewest = 1'780'000'000, kMiddle = kNewest - 3600, kOld = kNewest - 7200,
                  kOldest = kNewest - 10800;

class DraftListTimelinesTest : public DraftWindowsTest {
 protected:
  void SetUp() override {
    const auto found = corpusDir("drafts");
    // GTEST_SKIP returns from SetUp here, so the base SetUp never runs for a test without its
    // corpus.
    if (!found) GTEST_SKIP() << "no corpus beside this checkout (../shared/corpus/drafts)";
    corpus = *found;
    DraftWindowsTest::SetUp();
    app::mainWindow().edit(app::kSaveFolderBox).setText(saves.text());
    // Both choices are set to fixed indices so that each test starts from the same save settings,
    // whatever an earlier test left.
    app::mainWindow().comboBox(app::kSaveStyleList).setSelection(1);
    app::mainWindow().comboBox(app::kAutoSaveModeList).setSelection(0);
  }

  fs::path inDrafts(const std::string& relative) const {
    return drafts.path() / fs::path(std::u8string(relative.begin(), relative.end()));
  }
  // The corpus draft as the program reads it by itself.
  DraftReading corpusReading(const char* draft) const {
    JsonDocument document;
    return readDraftFolder(TempFolder::utf8(corpus / draft), document);
  }

  // A project of two live timelines and a deleted one.
  void makeProject() {
    const fs::path project = inDrafts("项目");
    writeProjectJson(
        project,
        projectJsonText("T1", {{"T1", "时间线01"}, {"T2", "时间线02"}, {"T3", "删掉的", true}}));
    copyCorpusDraft(corpus, kTimelineDraftA, project / "Timelines/T1/draft_info.json");
    copyCorpusDraft(corpus, kTimelineDraftB, project / "Timelines/T2/draft_info.json");
    copyCorpusDraft(corpus, kTimelineDraftC, project / "Timelines/T3/draft_info.json");
    // The root draft file holds timeline C's content, so a project row read from it instead of
    // from T1's file would show other subtitles.
    copyCorpusDraft(corpus, kTimelineDraftC, project / "draft_content.json");
  }

  // The context menu's "保存所选草稿" from the menu key, and the batch waited for.
  void batchSaveSelected() {
    const gui::PopupMenu menu = std::exchange(
        gui::popupMenu(), [](HWND, POINT, const std::vector<gui::MenuItem>&, bool) { return 0; });
    pressKey(draftList().handle(), VK_APPS);
    gui::popupMenu() = menu;
    // The handle may be null until the batch has begun; a zero timeout keeps the check from
    // blocking, so pumpUntil keeps pumping messages.
    ASSERT_TRUE(pumpUntil([] {
      const HANDLE finished = app::batchSaveFinished();
      return finished && WaitForSingleObject(finished, 0) == WAIT_OBJECT_0;
    }));
  }

  fs::path corpus;
  TempFolder saves;
};

TEST_F(DraftListTimelinesTest, EachLiveTimelineIsARowOfItsOwn) {
  const fs::path project = inDrafts("项目");
  writeProjectJson(
      project,
      projectJsonText(
          "T1", {{"T1", "时间线01"}, {"T2", "时间线02"}, {"T3", "删掉的", true}, {"T4", "坏的"}}));
  copyCorpusDraft(corpus, kTimelineDraftA, project / "Timelines/T1/draft_info.json");
  copyCorpusDraft(corpus, kTimelineDraftB, project / "Timelines/T2/draft_info.json");
  copyCorpusDraft(corpus, kTimelineDraftC, project / "Timelines/T3/draft_info.json");
  // T4 is live but unreadable, so it still gets a row, marked after its name.
  writeText(project / "Timelines/T4/draft_info.json", std::string(5000, 'Q') + "==");
  copyCorpusDraft(corpus, kTimelineDraftC, project / "draft_content.json");
  copyCorpusDraft(corpus, kTimelineDraftC, inDrafts("旧草稿/draft_content.json"));
  // These times give the expected order: T1, then 旧草稿, then T2, then T4. The root file is older
  // than all of them, and T3 gets no time because it never gets a row.
  ASSERT_TRUE(setLastWrite(project / "Timelines/T1/draft_info.json", kNewest));
  ASSERT_TRUE(setLastWrite(inDrafts("旧草稿/draft_content.json"), kMiddle));
  ASSERT_TRUE(setLastWrite(project / "Timelines/T2/draft_info.json", kOld));
  ASSERT_TRUE(setLastWrite(project / "Timelines/T4/draft_info.json", kOldest));
  ASSERT_TRUE(setLastWrite(project / "draft_content.json", kOldest - 3600));

  // Four rows: T3 is deleted, and the root draft file adds no row beside T1's.
  listDrafts(4);
  EXPECT_EQ(column(draftList(), 0), (std::vector<std::string>{"项目", "旧草稿", "项目 · 时间线02",
                                                              "项目 · 坏的（已加密）"}))
      << "nothing of the deleted timeline; newest first, each by its own file";
  EXPECT_EQ(column(draftList(), 2),
            (std::vector<std::string>{lastChangeText(kNewest), lastChangeText(kMiddle),
                                      lastChangeText(kOld), lastChangeText(kOldest)}));
  // Row 2 is timeline T2, yet its path column shows the project folder rather than Timelines/T2.
  EXPECT_EQ(draftList().cell(2, 1), drafts.text() + "项目");

  // The second timeline's row opens that timeline, and Save names its file after it.
  const DraftReading second = corpusReading(kTimelineDraftB);
  const auto count = static_cast<int64_t>(second.rows.size());
  doubleClickDraft("项目 · 时间线02");
  EXPECT_EQ(status(), importStatusText("项目 · 时间线02", count, count));
  ASSERT_EQ(table().rowCount(), count);
  EXPECT_EQ(table().cell(0, 1), second.rows.front().text);
  // A click inside the Save button, whose file takes the row's name, with " · " turned into ".".
  click(app::mainWindow().control(app::kSaveButton).handle(), {20, 20});
  EXPECT_EQ(fileBytes(saves.text() + "项目.时间线02.srt"),
            exportFileBytes(second.rows, 1, second.canvas));
  EXPECT_EQ(status(), " 项目.时间线02.srt  保存成功！");

  // The project's own row is its main timeline, not the root's older copy.
  const DraftReading main = corpusReading(kTimelineDraftA);
  doubleClickDraft("项目");
  ASSERT_EQ(table().rowCount(), static_cast<int>(main.rows.size()));
  EXPECT_EQ(table().cell(0, 1), main.rows.front().text);
  click(app::mainWindow().control(app::kSaveButton).handle(), {20, 20});
  EXPECT_EQ(fileBytes(saves.text() + "项目.srt"), exportFileBytes(main.rows, 1, main.canvas));
  EXPECT_EQ(saves.names(), (std::vector<std::string>{"项目.srt", "项目.时间线02.srt"}));
}

// The batch save of the selected rows reads and names each row's timeline.
TEST_F(DraftListTimelinesTest, TheBatchSavesEachSelectedTimeline) {
  makeProject();
  // Two rows: T1 as the project's own row and T2; deleted T3 gives none.
  listDrafts(2);
  const DraftReading main = corpusReading(kTimelineDraftA), second = corpusReading(kTimelineDraftB);
  // Ctrl+A: both rows.
  pressKeyWith(draftList().handle(), VK_CONTROL, 'A');
  ASSERT_EQ(draftList().selectedRows().size(), 2u);
  batchSaveSelected();
  EXPECT_EQ(fileBytes(saves.text() + "项目.srt"), exportFileBytes(main.rows, 1, main.canvas));
  EXPECT_EQ(fileBytes(saves.text() + "项目.时间线02.srt"),
            exportFileBytes(second.rows, 1, second.canvas));
  // The status counts saved rows, so two timelines of one folder count as two drafts.
  EXPECT_EQ(status(), "已保存 2 个草稿");
  EXPECT_EQ(saves.names(), (std::vector<std::string>{"项目.srt", "项目.时间线02.srt"}));
}

}  // namespace
}  // namespace talvoren::test
