/*
 * Checks clampedSelection, which brings a stored list selection into range, and
 * defaultSaveFolderToCreate, which names a folder to create only when the stored folder is the
 * default one under the run folder.
 */
#include "desktop/start_rules.h"

#include <gtest/gtest.h>

namespace talvoren {
namespace {

TEST(StartRules, StoredSelectionsClampToTheList) {
  const struct {
    int stored, items, selection;
  } cases[] = {
      {0, 2, 0}, {1, 2, 1}, {7, 2, 1}, {7, 3, 2}, {-3, 2, -1}, {-1, 3, -1}, {0, 0, -1},
  };
  for (const auto& c : cases) {
    // A stored value that is too large falls to the last item. A negative value, or any value with
    // an empty list, gives -1.
    EXPECT_EQ(clampedSelection(c.stored, c.items), c.selection) << c.stored << " of " << c.items;
  }
}

TEST(StartRules, OnlyTheDefaultSaveFolderIsCreated) {
  const std::string run = "C:\\Talvoren";
  EXPECT_EQ(defaultSaveFolderToCreate("C:\\Talvoren\\字幕保存\\", run), "C:\\Talvoren\\字幕保存");
  for (const char* other :
       {"C:\\talvoren\\字幕保存\\", "C:\\Talvoren\\字幕保存", "D:\\subs\\", ""}) {
    // Only the exact run-folder path with its trailing backslash matches, and it comes back
    // without that backslash. A different letter case, a missing backslash, another folder or an
    // empty string give none.
    EXPECT_EQ(defaultSaveFolderToCreate(other, run), std::nullopt) << other;
  }
}

}  // namespace
}  // namespace talvoren
