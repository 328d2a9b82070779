#include "platform/file_write.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#endif

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/file_bytes.h"
#include "temp_folder.h"

namespace talvoren {
namespace {

using namespace std::string_literals;

TEST(WriteFileAtomically, WritesAndReplacesExactBytesFlushedOrNot) {
  test::TempFolder folder;
  const std::string path = folder.text() + "字幕 😀.srt";
  for (const FileFlush flush : {FileFlush::toDisk, FileFlush::byTheSystem}) {
    for (const std::string& bytes : {"\xEF\xBB\xBF" "1\r\n00:00:00,000 --> 00:00:01,000\r\n你好"s,
                                    "\0\xFF short"s, ""s}) {
      const FileWriteResult result = writeFileAtomically(path, bytes, flush);
      EXPECT_TRUE(result.ok) << result.reason;
      EXPECT_EQ(fileBytes(path), bytes);
      EXPECT_EQ(folder.names(), std::vector<std::string>{"字幕 😀.srt"});
    }
  }
}

TEST(WriteFileAtomically, FailureSaysWhyAndLeavesNothingBehind) {
  test::TempFolder folder;
  folder.writeFile("taken/inside", "x");
  struct Case {
    const char* what;
    std::string path;
  };
  for (const Case& c : {Case{"missing folder", folder.text() + "missing/a.txt"},
                        Case{"a folder stands there", folder.text() + "taken"}}) {
    const FileWriteResult result = writeFileAtomically(c.path, "bytes");
    EXPECT_FALSE(result.ok) << c.what;
    EXPECT_FALSE(result.reason.empty()) << c.what;
    EXPECT_EQ(folder.names(), std::vector<std::string>{"taken"}) << c.what;
    EXPECT_EQ(fileBytes(folder.text() + "taken/inside"), "x") << c.what;
  }
}

#ifdef _WIN32
// Another program holding the old file open without sharing deletion: the replace fails, and
// the old file keeps its bytes.
TEST(WriteFileAtomically, FileHeldOpenByAnotherKeepsItsBytes) {
  test::TempFolder folder;
  const auto old = folder.writeFile("held.txt", "old bytes");
  HANDLE holder = CreateFileW(old.wstring().c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(holder, INVALID_HANDLE_VALUE);
  const FileWriteResult result = writeFileAtomically(test::TempFolder::utf8(old), "new bytes");
  CloseHandle(holder);
  EXPECT_FALSE(result.ok);
  EXPECT_FALSE(result.reason.empty());
  EXPECT_EQ(fileBytes(test::TempFolder::utf8(old)), "old bytes");
  EXPECT_EQ(folder.names(), std::vector<std::string>{"held.txt"});
}
#endif

TEST(CreateFolder, CreatesOnceAndAcceptsAnExistingFolder) {
  test::TempFolder folder;
  const std::string path = folder.text() + "字幕保存";
  EXPECT_FALSE(folderExists(path));
  EXPECT_TRUE(createFolder(path));
  EXPECT_TRUE(folderExists(path));
  EXPECT_TRUE(createFolder(path));
  EXPECT_FALSE(createFolder(folder.text() + "missing/inner"));
  folder.writeFile("file", "x");
  EXPECT_FALSE(folderExists(folder.text() + "file"));
}

}  // namespace
}  // namespace talvoren
