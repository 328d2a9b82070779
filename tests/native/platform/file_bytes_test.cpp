/*
 * Tests readWholeFile and readFileStart against files written to a temporary folder. They cover
 * every byte back (including a byte-order mark, NUL and CR LF) through non-ASCII paths, and a file
 * bigger than one read. They also cover empty files, and missing files and folders told apart from
 * unreadable ones. Other cases are a size cap that reports the size instead of the bytes, and, on
 * Windows, a file another handle holds open for writing.
 */
#include "platform/file_bytes.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>

#include "platform/owned_handle_win.h"
#endif

#include "temp_folder.h"

namespace talvoren {
namespace {

using namespace std::string_literals;

TEST(ReadWholeFile, ReadsEveryByte) {
  test::TempFolder folder;
  // The s suffix keeps the NUL and every byte after it; a plain literal would end the string at
  // the NUL.
  const std::string bytes = "\xEF\xBB\xBF{\0\xFF\r\n}"s;
  const auto path = folder.writeFile("草稿 😀/draft_content.json", bytes);
  const FileContents contents = readWholeFile(test::TempFolder::utf8(path));
  EXPECT_EQ(contents.status, FileReadStatus::read);
  EXPECT_EQ(contents.bytes, bytes);
}

TEST(ReadWholeFile, ReadsAFileLargerThanOnePiece) {
  test::TempFolder folder;
  std::string bytes(300'001, 'x');
  // A last byte unlike the rest, so a read that stops short or repeats a piece fails the
  // comparison.
  bytes.back() = 'y';
  const auto path = folder.writeFile("big", bytes);
  EXPECT_EQ(fileBytes(test::TempFolder::utf8(path)), bytes);
}

TEST(ReadWholeFile, EmptyFileIsReadAsEmpty) {
  test::TempFolder folder;
  const auto path = folder.writeFile("empty", "");
  const FileContents contents = readWholeFile(test::TempFolder::utf8(path));
  EXPECT_EQ(contents.status, FileReadStatus::read);
  EXPECT_TRUE(contents.bytes.empty());
}

TEST(ReadWholeFile, MissingFileOrFolder) {
  test::TempFolder folder;
  // A missing file and a missing parent folder both count as missing, not unreadable.
  for (const std::string name : {"none.json", "no folder/none.json"}) {
    const FileContents contents = readWholeFile(folder.text() + name);
    EXPECT_EQ(contents.status, FileReadStatus::missing) << name;
    EXPECT_TRUE(contents.bytes.empty());
  }
}

TEST(ReadWholeFile, AFolderIsNotReadable) {
  test::TempFolder folder;
  const auto sub = folder.makeFolder("draft_content.json");
  // A folder exists but cannot be read as a file, so it is unreadable rather than missing.
  const FileContents contents = readWholeFile(test::TempFolder::utf8(sub));
  EXPECT_EQ(contents.status, FileReadStatus::unreadable);
  EXPECT_TRUE(contents.bytes.empty());
  EXPECT_FALSE(contents.reason.empty()) << "the system says why";
}

TEST(ReadFileStart, ReadsAtMostTheBytesAskedForAndTellsMissingFromUnreadable) {
  test::TempFolder folder;
  std::string bytes(10'000, 'x');
  bytes[0] = '{';
  const auto path = folder.writeFile("草稿/draft_content.json", bytes);
  // Asking for 0 bytes still gives read, with no bytes; 4096 of 10,000 gives exactly the first
  // 4096.
  for (const std::size_t count : {std::size_t{0}, std::size_t{1}, std::size_t{4096}}) {
    const FileContents start = readFileStart(test::TempFolder::utf8(path), count);
    EXPECT_EQ(start.status, FileReadStatus::read);
    EXPECT_EQ(start.bytes, bytes.substr(0, count));
  }
  const auto small = folder.writeFile("small", "{}");
  // Asking for more than the file holds gives just its 2 bytes.
  EXPECT_EQ(readFileStart(test::TempFolder::utf8(small), 4096).bytes, "{}");
  EXPECT_EQ(readFileStart(folder.text() + "none.json", 4096).status, FileReadStatus::missing);
  const auto sub = folder.makeFolder("a folder");
  EXPECT_EQ(readFileStart(test::TempFolder::utf8(sub), 4096).status, FileReadStatus::unreadable);
}

// A caller that can take only so much learns the size instead of getting the bytes.
TEST(ReadWholeFile, AFileLargerThanTheCallerTakesIsNotRead) {
  test::TempFolder folder;
  const std::string path = test::TempFolder::utf8(folder.writeFile("f", std::string(70'000, 'x')));
  const struct {
    uint64_t largest;
    FileReadStatus status;
    std::size_t bytes;
    uint64_t size;
  } cases[] = {
      {70'000, FileReadStatus::read, 70'000, 0},
      {69'999, FileReadStatus::tooLarge, 0, 70'000},
      {0, FileReadStatus::tooLarge, 0, 70'000},
  };
  // The cap is inclusive: 70,000 reads the 70,000-byte file with size 0. A cap of 69,999 or 0
  // gives tooLarge, no bytes and size 70,000.
  for (const auto& c : cases) {
    const FileContents contents = readWholeFile(path, c.largest);
    EXPECT_EQ(contents.status, c.status) << c.largest;
    EXPECT_EQ(contents.bytes.size(), c.bytes) << c.largest;
    EXPECT_EQ(contents.size, c.size) << c.largest;
  }
}

#ifdef _WIN32
// The editor keeps a draft open while it works on it. A writer that lets others read is read
// through; one that locks everyone out gives nothing.
TEST(ReadWholeFile, AFileOpenForWritingByAnotherProgram) {
  test::TempFolder folder;
  const auto path = folder.writeFile("held.json", "{}");
  // First a writer that shares reading and writing, then one that shares nothing.
  for (const DWORD share : {DWORD{FILE_SHARE_READ | FILE_SHARE_WRITE}, DWORD{0}}) {
    OwnedHandle writer(CreateFileW(path.wstring().c_str(), GENERIC_WRITE, share, nullptr,
                                   OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(writer);
    const FileContents contents = readWholeFile(test::TempFolder::utf8(path));
    // The handle is closed right after the read, so only the read itself meets the writer.
    writer.reset();
    // A sharing writer leaves "{}" readable; an exclusive one makes the file unreadable with no
    // bytes.
    EXPECT_EQ(contents.status, share ? FileReadStatus::read : FileReadStatus::unreadable);
    EXPECT_EQ(contents.bytes, share ? "{}" : "");
  }
}
#endif

}  // namespace
}  // namespace talvoren
