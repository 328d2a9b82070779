#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "draft_test_drafts.h"
#include "drafts/changed_drafts.h"
#include "drafts/listed_draft.h"
#include "file_times_set.h"

namespace talvoren::test {
namespace {

// The draft folder changes while the program runs: the system's change notification brings the
// list up to date without the user doing anything. Each wait is on what the list shows.
class DraftListFollowsDiskTest : public DraftWindowsTest {
 protected:
  std::filesystem::path draftPath(const std::string& name) {
    return drafts.path() / std::filesystem::path(std::u8string(name.begin(), name.end()));
  }
  bool shows(const std::string& name) { return draftRow(name) >= 0; }
  std::string shownName(const std::string& name) {
    const int row = draftRow(name);
    return row < 0 ? std::string() : draftList().cell(row, 0);
  }
};

TEST_F(DraftListFollowsDiskTest, DraftsMadeRemovedOrRenamedAreFollowed) {
  drafts.writeFile("旧/draft_content.json", "{}");
  ASSERT_TRUE(setLastWrite(draftPath("旧") / "draft_content.json", 1'700'000'000));
  listDrafts(1);

  // Made by the editor: the folder first, its draft file a moment later, in the same burst.
  drafts.makeFolder("新 草稿");
  drafts.writeFile("新 草稿/draft_content.json", draftWithSubtitles({"一"}));
  ASSERT_TRUE(pumpUntil([&] { return shownName("新 草稿") == "新 草稿"; }))
      << "appears, unmarked once its draft file is there: " << shownName("新 草稿");
  EXPECT_EQ(draftList().cell(0, 0), "新 草稿") << "the newest first";
  EXPECT_EQ(draftList().cell(0, 1), drafts.text() + "新 草稿");

  std::filesystem::rename(draftPath("新 草稿"), draftPath("改名"));
  ASSERT_TRUE(pumpUntil([&] { return shows("改名") && !shows("新 草稿"); })) << "renamed";

  std::filesystem::remove_all(draftPath("改名"));
  ASSERT_TRUE(pumpUntil([&] { return !shows("改名"); })) << "removed";
  EXPECT_EQ(draftList().rowCount(), 1);
}

constexpr int64_t kOld = 1'700'000'000;
constexpr int64_t kDay = 24 * 3600;

// What the listings of a test read: how often the whole folder, and which drafts one by one.
// Shared with the listing threads, which may outlive the test.
struct Reads {
  std::atomic<int> folderListings = 0;
  std::mutex mutex;
  std::multiset<std::string> drafts;
  std::multiset<std::string> draftsRead() {
    const std::lock_guard lock(mutex);
    return drafts;
  }
};

class CountedReads {
 public:
  CountedReads()
      : lister_(
            [reads = reads_](const std::string& folder) {
              ++reads->folderListings;
              return listDraftsNewestFirst(folder);
            },
            draftMarkOf) {
    app::draftLister().reread = [reads = reads_](const std::string& folder,
                                                 const std::vector<std::string>& names,
                                                 const StopAsked& stopAsked) {
      {
        const std::lock_guard lock(reads->mutex);
        reads->drafts.insert(names.begin(), names.end());
      }
      return changedDrafts(folder, names, stopAsked);
    };
  }
  Reads& operator*() { return *reads_; }
  Reads* operator->() { return reads_.get(); }

 private:
  std::shared_ptr<Reads> reads_ = std::make_shared<Reads>();
  ListedBy lister_;
};

// The editor saves a draft while the program runs: the file rewritten in place, or a new file
// renamed over it. The row takes the draft's new mark and time, and its place among the newest,
// from a read of that draft alone.
TEST_F(DraftListFollowsDiskTest, ADraftSavedInPlaceOrByARenameShowsItsNewMarkTimeAndPlace) {
  CountedReads reads;
  const std::filesystem::path locked =
      drafts.writeFile("加密/draft_content.json", std::string(3000, 'A'));
  const std::filesystem::path good = drafts.writeFile("好/draft_content.json", "{}");
  ASSERT_TRUE(setLastWrite(locked, kOld));
  ASSERT_TRUE(setLastWrite(good, kOld - kDay));
  ASSERT_TRUE(setLastWrite(drafts.writeFile("最新/draft_content.json", "{}"), kOld + kDay));
  listDrafts(3);
  ASSERT_EQ(shownName("加密"), "加密（已加密）");
  ASSERT_EQ(draftRow("最新"), 0);

  std::ofstream(locked, std::ios::binary | std::ios::trunc) << draftWithSubtitles({"一"});
  ASSERT_TRUE(pumpUntil([&] { return shownName("加密") == "加密"; }))
      << "rewritten in place, still shown as " << shownName("加密") << "; read again: "
      << testing::PrintToString(reads->draftsRead());
  EXPECT_EQ(draftRow("加密"), 0) << "the newest now";
  EXPECT_NE(draftList().cell(0, 2), lastChangeText(kOld));

  const std::filesystem::path saved = drafts.writeFile("好/draft_content.json.tmp", "");
  std::ofstream(saved, std::ios::binary | std::ios::trunc) << std::string(3000, 'A');
  ASSERT_TRUE(MoveFileExW(saved.c_str(), good.c_str(), MOVEFILE_REPLACE_EXISTING));
  ASSERT_TRUE(pumpUntil([&] { return shownName("好") == "好（已加密）"; }))
      << "replaced by a rename, still shown as " << shownName("好");
  EXPECT_LT(draftRow("好"), draftRow("最新")) << "among the newest";
  EXPECT_NE(draftList().cell(draftRow("好"), 2), lastChangeText(kOld - kDay));
  EXPECT_EQ(draftList().rowCount(), 3);

  EXPECT_EQ(reads->folderListings, 1) << "the folder is never listed again";
  const std::multiset<std::string> read = reads->draftsRead();
  EXPECT_EQ(std::set<std::string>(read.begin(), read.end()), (std::set<std::string>{"加密", "好"}))
      << "only the drafts saved are read again";
}

// Drafts made in a burst are read one by one as their names come; the folder is listed once.
TEST_F(DraftListFollowsDiskTest, ABurstOfNewDraftsIsReadDraftByDraftNeverTheWholeFolderAgain) {
  CountedReads reads;
  listDrafts(0);
  for (int i = 0; i < 40; ++i)
    drafts.writeFile("草稿" + std::to_string(i) + "/draft_content.json", "{}");
  // Each draft's folder may come in one notice and its draft file in the next: marked
  // "no draft file" at first, unmarked once the file's notice has been read.
  const auto allRead = [&] {
    if (draftList().rowCount() != 40) return false;
    for (int row = 0; row < 40; ++row) {
      if (app::draftInRow(row)->mark != DraftMark::none) return false;
    }
    return true;
  };
  ASSERT_TRUE(pumpUntil(allRead));
  EXPECT_EQ(reads->folderListings, 1);
  const std::multiset<std::string> read = reads->draftsRead();
  EXPECT_EQ(std::set<std::string>(read.begin(), read.end()).size(), 40u);
}

}  // namespace
}  // namespace talvoren::test
