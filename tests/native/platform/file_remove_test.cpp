/*
 * Tests that removeFile deletes a file, and counts a file or folder already gone as done. It
 * refuses a folder, even one whose name looks like a file's, and leaves it in place.
 */
#include "platform/file_remove.h"

#include <gtest/gtest.h>

#include "temp_folder.h"

namespace talvoren {
namespace {

TEST(FileRemove, RemovesAFileAndTakesNoneAsDoneButLeavesAFolder) {
  const test::TempFolder folder;
  folder.writeFile("报告.txt", "x");
  folder.makeFolder("文件夹.txt");
  EXPECT_TRUE(removeFile(folder.text() + "报告.txt"));
  EXPECT_TRUE(removeFile(folder.text() + "报告.txt")) << "already gone";
  EXPECT_TRUE(removeFile(folder.text() + "gone/x.txt")) << "nor its folder";
  EXPECT_FALSE(removeFile(folder.text() + "文件夹.txt"));
  EXPECT_EQ(folder.names(), std::vector<std::string>{"文件夹.txt"});
}

}  // namespace
}  // namespace talvoren
