/*
 * Checks the settings reader and writer against the bytes they put on disk and, on Windows,
 * against the system's own profile functions. The portable tests cover first writes in GBK and the
 * fallback for missing files, sections and keys. They also cover cutting values to the buffer,
 * turning a file into UTF-16 once a value has no GBK form, surviving damaged files, and reporting
 * failed writes. The Windows-only helpers read and write through the profile functions with their
 * cache dropped, so each comparison sees the file as it is on disk.
 */
#include "settings/ini_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/file_bytes.h"
#include "platform/text_encoding.h"
#include "platform/utf16.h"
#include "temp_folder.h"
#include "utf16_file.h"

#ifdef _WIN32
#include <windows.h>

#include "platform/owned_handle_win.h"
#endif

namespace talvoren {
namespace {

using namespace std::string_literals;

TEST(IniFile, FirstWriteCreatesAGbkFile) {
  test::TempFolder folder;
  const std::string path = folder.text() + "config.ini";
  // The second write of the same key replaces its line in place, and sections keep the order of
  // their first write, which the expected bytes below show.
  ASSERT_TRUE(writeIniValue(path, "读取", "路径", "C:\\草稿\\").ok);
  ASSERT_TRUE(writeIniValue(path, "保存", "自保时隔", "10").ok);
  ASSERT_TRUE(writeIniValue(path, "读取", "路径", "D:\\").ok);
  EXPECT_EQ(fileBytes(path),
            "[\xB6\xC1\xC8\xA1]\r\n\xC2\xB7\xBE\xB6=D:\\\r\n"
            "[\xB1\xA3\xB4\xE6]\r\n\xD7\xD4\xB1\xA3\xCA\xB1\xB8\xF4=10\r\n");
  EXPECT_EQ(readIniValue(path, "读取", "路径", "x"), "D:\\");
  EXPECT_EQ(folder.names(), std::vector<std::string>{"config.ini"}) << "no temporary file left";
}

TEST(IniFile, MissingFileOrKeyGivesTheDefault) {
  test::TempFolder folder;
  const std::string missing = folder.text() + "none.ini";
  // The line "bare" has no '=', so it can never be found as a key even though its name matches.
  const std::string path = folder.writeFile("config.ini", "[s]\r\nk=v\r\nbare\r\n").string();
  // Each row names a path, section, key and fallback and gives the expected result; one loop
  // checks them all.
  const struct {
    const char* what;
    std::string path, section, key, fallback, value;
  } cases[] = {
      {"missing file", missing, "s", "k", "10", "10"},
      {"missing section", path, "t", "k", "1", "1"},
      {"missing key", path, "s", "x", "0", "0"},
      {"key without =", path, "s", "bare", "d", "d"},
      {"default loses trailing spaces only", path, "s", "x", " a b  ", " a b"},
      {"found", path, "s", "k", "d", "v"},
      {"controls before the names skipped", "\t " + path, "\x01 s", "\x1F k", "d", "v"},
      {"empty section name", path, " ", "k", "d", ""},
      {"empty key name", path, "s", "\t", "d", ""},
      {"empty file name", " ", "s", "k", "d", ""},
  };
  // The last three rows show that a name left empty after skipping gives "" rather than the
  // fallback.
  for (const auto& c : cases) {
    EXPECT_EQ(readIniValue(c.path, c.section, c.key, c.fallback), c.value) << c.what;
  }
  EXPECT_FALSE(std::filesystem::exists(missing)) << "reading creates nothing";
}

TEST(IniFile, ValuesAreCutToTheBuffer) {
  const std::string ascii(20000, 'a');
  // 10238 'a's plus one two-byte character make 10240 bytes, one over the 10239 a read keeps. The
  // character is dropped whole rather than split.
  const std::string chinese = std::string(10238, 'a') + "字字";  // 字 takes two bytes in GBK
  const std::string emoji = std::string(10238, 'a') + "😀";       // "??" in the old buffer
  // Each Korean character takes one place, so 10238 + 1 = 10239 keeps the first and drops the
  // second.
  const std::string korean = std::string(10238, 'a') + "김김";   // one "?" each
  const struct {
    const char* what;
    std::string value, read;
  } cases[] = {
      {"fits", std::string(10239, 'a'), std::string(10239, 'a')},
      {"one byte over", std::string(10240, 'a'), std::string(10239, 'a')},
      {"long", ascii, std::string(10239, 'a')},
      {"no half character", chinese, std::string(10238, 'a')},
      {"three-byte UTF-8 that fits as two", std::string(10237, 'a') + "字字",
       std::string(10237, 'a') + "字"},
      {"emoji counted as two", emoji, std::string(10238, 'a')},
      {"Korean counted as one", korean, std::string(10238, 'a') + "김"},
  };
  test::TempFolder folder;
  const std::string path = folder.text() + "config.ini";
  for (const auto& c : cases) {
    // One file is rewritten for every row, so each row also checks that the old long value was
    // replaced.
    ASSERT_TRUE(writeIniValue(path, "s", "k", c.value).ok) << c.what;
    EXPECT_EQ(readIniValue(path, "s", "k", ""), c.read) << c.what;
  }
  // The fallback is cut to the same 10239 bytes as a stored value.
  EXPECT_EQ(readIniValue(path, "s", "none", ascii), std::string(10239, 'a')) << "default too";
  // The invalid first byte comes back as a three-byte replacement but fills one of the 10239
  // places, leaving room for 10238 'a's.
  EXPECT_EQ(cutToIniValueBuffer("\xFF"s + std::string(10300, 'a')),
            "\xEF\xBF\xBD" + std::string(10238, 'a'));
}

TEST(IniFile, FolderGbkCannotHoldRoundTrips) {
  test::TempFolder folder;
  const std::string path = folder.text() + "config.ini";
  ASSERT_TRUE(writeIniValue(path, "读取", "路径", "C:\\草稿\\").ok);
  const std::string korean = "C:\\Users\\김민준\\AppData\\Local\\JianyingPro\\";
  ASSERT_TRUE(writeIniValue(path, "保存", "路径", korean).ok);
  ASSERT_TRUE(writeIniValue(path, "保存", "自保时隔", "10").ok);
  // The mark FF FE followed by '[' and a zero byte shows the whole file became UTF-16LE once a
  // value had no GBK form.
  EXPECT_EQ(fileBytes(path).substr(0, 4), "\xFF\xFE[\0"s);
  EXPECT_EQ(readIniValue(path, "保存", "路径", ""), korean);
  // Entries written while the file was still GBK read back unchanged after the switch.
  EXPECT_EQ(readIniValue(path, "读取", "路径", ""), "C:\\草稿\\");
  EXPECT_EQ(readIniValue(path, "保存", "自保时隔", ""), "10");
}

TEST(IniFile, BadFilesGiveValuesOrDefaultsNeverAFault) {
  std::string binary;
  // A fixed formula rather than random bytes, so every run reads the same 70000 bytes.
  for (int i = 0; i < 70000; ++i) binary += static_cast<char>((i * 31 + i / 7) % 256);
  const struct {
    const char* what;
    std::string file, value;
  } cases[] = {
      {"empty", "", "d"},
      {"binary", binary, "d"},
      {"binary then the key", binary + "\r\n[s]\r\nk=v\r\n", "v"},
      // 路径 in UTF-8, as a text editor saves it: read as UTF-8.
      {"UTF-8 instead of GBK", "[s]\r\n\xE8\xB7\xAF\xE5\xBE\x84=v\r\n", "v"},
      {"duplicate sections and keys", "[s]\r\nk=1\r\nk=2\r\n[s]\r\nk=3\r\n", "1"},
      {"value past the buffer", "[s]\r\nk=" + std::string(30000, 'x') + "\r\n",
       std::string(10239, 'x')},
  };
  test::TempFolder folder;
  const std::string path = folder.text() + "config.ini";
  for (const auto& c : cases) {
    folder.writeFile("config.ini", c.file);
    // Only the UTF-8 row stores its key under a Chinese name; every other row uses "k".
    const std::string key = c.what == std::string("UTF-8 instead of GBK") ? "路径" : "k";
    EXPECT_EQ(readIniValue(path, "s", key, "d"), c.value) << c.what;
    ASSERT_TRUE(writeIniValue(path, "s", "new", "n").ok) << c.what;
    EXPECT_EQ(readIniValue(path, "s", "new", "d"), "n") << c.what;
    // Adding a key must leave the value read before the write unchanged, whatever damage the file
    // held.
    EXPECT_EQ(readIniValue(path, "s", key, "d"), c.value) << c.what << ": kept by the write";
  }
}

TEST(IniFile, FailedWriteSaysWhy) {
  test::TempFolder folder;
  const FileWriteResult missingFolder =
      writeIniValue(folder.text() + "missing/config.ini", "s", "k", "v");
  EXPECT_FALSE(missingFolder.ok);
  EXPECT_FALSE(missingFolder.reason.empty());
  // A key holding '=' could not be read back as that key, so the write is refused.
  const FileWriteResult badName = writeIniValue(folder.text() + "config.ini", "s", "a=b", "v");
  EXPECT_FALSE(badName.ok);
  // Neither failed write left a file or folder behind.
  EXPECT_TRUE(folder.names().empty());
}

#ifdef _WIN32
// The same files through the Windows profile functions. Their cached copy of a file is dropped
// before each call (the documented flush), so that every call reads the file as it is now.
void dropCachedProfile(const std::string& path) {
  WritePrivateProfileStringW(nullptr, nullptr, nullptr, toUtf16(path).c_str());
}

std::string windowsRead(const std::string& path, std::string_view section, std::string_view key,
                        std::string_view fallback) {
  dropCachedProfile(path);
  // The buffer has kIniValueBufferBytes wide characters, so the profile functions cut values at
  // the same size as our reader.
  std::wstring buffer(kIniValueBufferBytes, L'\0');
  const DWORD length = GetPrivateProfileStringW(
      toUtf16(section).c_str(), toUtf16(key).c_str(), toUtf16(fallback).c_str(), buffer.data(),
      static_cast<DWORD>(buffer.size()), toUtf16(path).c_str());
  // The returned length excludes the terminator, so substr keeps exactly the copied characters.
  return toUtf8(buffer.substr(0, length));
}

bool windowsWrite(const std::string& path, std::string_view section, std::string_view key,
                  std::string_view value) {
  dropCachedProfile(path);
  const bool written = WritePrivateProfileStringW(toUtf16(section).c_str(), toUtf16(key).c_str(),
                                                  toUtf16(value).c_str(), toUtf16(path).c_str());
  // The second flush makes the cached copy disk-exact for the next fileBytes or read.
  dropCachedProfile(path);
  return written;
}

std::string gbk(std::string_view utf8) {
  // Goes from UTF-8 through wide text into kLocalCodePage, making the bytes an ANSI file holds for
  // the profile functions.
  return wideToMultiByte(multiByteToWide(Bytes(utf8), kUtf8CodePage), kLocalCodePage);
}

struct NamedFile {
  const char* what;
  std::string bytes;
};

// Has spaces around '=', a trailing space, a comment line, a blank line and a quoted value. The
// check at the end of the first Windows test shows how these read.
const std::string kSettingsText =
    "[读取]\r\n路径=C:\\草稿\\\r\n\r\n[保存]\r\n路径 = D:\\字幕\\ \r\n样式=0\r\n; 注释\r\n"
    "自保时隔=\"2.5\"\r\n";

// The UTF-16 file adds a section with Korean text and an emoji. The tricky file mixes key case,
// lone CR line ends, a line without '=', quotes and an unclosed section.
std::vector<NamedFile> agreementFiles() {
  return {
      {"GBK settings", gbk(kSettingsText)},
      {"UTF-16 settings", test::utf16File(kSettingsText + "[x]\r\nk=C:\\Users\\김민준\\😀\r\n")},
      {"tricky GBK",
       gbk("  [ 保存 ]\r\nKEY=1\r\nkey=2\r\n自保\r\n自保='1'\r\n[保存]\r\n自保时隔=9\r"
           "[X]\rk=\"v'\r[x]\rk=2\r[y\r\nk = a b \t\r\n")},
      {"long value", "[s]\r\nk=" + std::string(20000, 'a') + "\r\n"},
      {"empty", ""},
  };
}

// Covers names differing only in case or padded with spaces, keys and sections that do not exist,
// and a section present in only some of the files.
const std::pair<const char*, const char*> kLookups[] = {
    {"读取", "路径"},     {"保存", "路径"}, {"保存", "样式"},     {"保存", "自保"},
    {"保存", "自保时隔"}, {"保存", "key"},  {"x", "k"},           {"X", "K"},
    {"y", "k"},           {"s", "k"},       {" 保存 ", " 样式 "}, {"保存", "none"},
    {"none", "路径"},
};

// Uses the same fallback on both sides, so any lookup that misses on one side only shows up as a
// mismatch.
void expectSameReading(const std::string& path, const std::string& what) {
  for (const auto& [section, key] : kLookups) {
    EXPECT_EQ(readIniValue(path, section, key, "默认"), windowsRead(path, section, key, "默认"))
        << what << ": [" << section << "] " << key;
  }
}

TEST(IniFileOnWindows, ReadsAsTheProfileFunctionsRead) {
  test::TempFolder folder;
  const std::string path = folder.text() + "config.ini";
  for (const NamedFile& file : agreementFiles()) {
    folder.writeFile("config.ini", file.bytes);
    expectSameReading(path, file.what);
  }
  // Also compares a missing file with a fallback that has trailing spaces.
  EXPECT_EQ(readIniValue(folder.text() + "none.ini", "s", "k", "d  "),
            windowsRead(folder.text() + "none.ini", "s", "k", "d  "));
  // Both sides agree on real values, not only on defaults.
  folder.writeFile("config.ini", agreementFiles().front().bytes);
  const std::pair<const char*, const char*> expected[] = {
      {"路径", "D:\\字幕\\"}, {"样式", "0"}, {"自保时隔", "2.5"}, {"自保", "默认"}};
  for (const auto& [key, value] : expected) {
    EXPECT_EQ(windowsRead(path, "保存", key, "默认"), value) << key;
  }
}

TEST(IniFileOnWindows, WritesWhatTheProfileFunctionsReadAndTheOtherWayRound) {
  const struct {
    const char* section;
    const char* key;
    const char* value;
  } writes[] = {
      {"读取", "路径", "E:\\新草稿\\"},
      {"保存", "自保", "2"},
      {"保存", "KEY", "x"},
      {"新节", "键", "值"},
      {"x", "k", "D:\\Nguyễn\\김\\"},
  };
  test::TempFolder folder;
  const std::string ours = folder.text() + "ours.ini";
  const std::string theirs = folder.text() + "theirs.ini";
  for (const NamedFile& file : agreementFiles()) {
    folder.writeFile("ours.ini", file.bytes);
    folder.writeFile("theirs.ini", file.bytes);
    // A UTF-16 file is known by its byte-order mark, the way utf16File writes it.
    const bool utf16 = file.bytes.starts_with("\xFF\xFE");
    for (const auto& w : writes) {
      // An ANSI file cannot take the last value through the Windows functions: they would
      // store "?" where our writer turns the file into UTF-16.
      if (!utf16 && std::string_view(w.section) == "x") continue;
      ASSERT_TRUE(writeIniValue(ours, w.section, w.key, w.value).ok) << file.what;
      ASSERT_TRUE(windowsWrite(theirs, w.section, w.key, w.value)) << file.what;
    }
    expectSameReading(ours, std::string(file.what) + ", written by us");
    expectSameReading(theirs, std::string(file.what) + ", written by Windows");
    // Beyond matching Windows, the file we wrote and the one Windows wrote must give the same
    // values for every lookup.
    for (const auto& [section, key] : kLookups) {
      EXPECT_EQ(readIniValue(ours, section, key, "默认"),
                readIniValue(theirs, section, key, "默认"))
          << file.what << ": [" << section << "] " << key;
    }
  }
}

TEST(IniFileOnWindows, NewFilesAreByteForByteTheSame) {
  test::TempFolder folder;
  const std::string ours = folder.text() + "ours.ini";
  const std::string theirs = folder.text() + "theirs.ini";
  for (const auto& [section, key, value] :
       {std::tuple{"读取", "路径", "C:\\草稿\\"}, std::tuple{"保存", "路径", "C:\\T\\字幕保存\\"},
        std::tuple{"保存", "自保时隔", "10"}, std::tuple{"读取", "路径", "D:\\"}}) {
    ASSERT_TRUE(writeIniValue(ours, section, key, value).ok);
    ASSERT_TRUE(windowsWrite(theirs, section, key, value));
  }
  // Four writes, including a rewrite of the first key, must give identical bytes from both
  // writers.
  EXPECT_EQ(fileBytes(ours), fileBytes(theirs));
}

TEST(IniFileOnWindows, KoreanFolderStoredByUsReadsBackThroughWindows) {
  test::TempFolder folder;
  const std::string path = folder.text() + "config.ini";
  folder.writeFile("config.ini", gbk(kSettingsText));
  const std::string korean = "C:\\Users\\김민준\\AppData\\";
  ASSERT_TRUE(writeIniValue(path, "保存", "路径", korean).ok);
  // Windows reads the UTF-16 file our writer produced, including the GBK entry written before the
  // switch.
  EXPECT_EQ(windowsRead(path, "保存", "路径", ""), korean);
  EXPECT_EQ(windowsRead(path, "读取", "路径", ""), "C:\\草稿\\");
  // And Windows keeps writing the file as UTF-16, which we read.
  ASSERT_TRUE(windowsWrite(path, "保存", "样式", "😀"));
  EXPECT_EQ(readIniValue(path, "保存", "样式", ""), "😀");
  EXPECT_EQ(readIniValue(path, "保存", "路径", ""), korean);
}

// A file a text editor saved in UTF-8: the Windows functions read its bytes as GBK, so they agree
// with us on its ASCII lines only (and on none in the first line behind the mark). Our change keeps
// the file UTF-8, and the lines both read keep reading the same through both.
TEST(IniFileOnWindows, Utf8FileKeepsItsAsciiLinesForTheProfileFunctions) {
  test::TempFolder folder;
  const std::string path = folder.text() + "config.ini";
  // Runs once without and once with a UTF-8 byte-order mark, which must stay at the start of the
  // file.
  for (const std::string mark : {"", "\xEF\xBB\xBF"}) {
    folder.writeFile("config.ini", mark + "; 设置\r\n[s]\r\nk=v\r\n[读取]\r\n路径=D:\\字幕\\\r\n");
    ASSERT_TRUE(writeIniValue(path, "s", "n", "김").ok);
    ASSERT_TRUE(writeIniValue(path, "读取", "路径", "E:\\草稿\\").ok);
    // The new key is appended at the end of its section and the changed value replaces its line.
    // Every other byte stays as it was.
    EXPECT_EQ(fileBytes(path),
              mark + "; 设置\r\n[s]\r\nk=v\r\nn=김\r\n[读取]\r\n路径=E:\\草稿\\\r\n");
    EXPECT_EQ(windowsRead(path, "s", "k", "d"), "v");
    EXPECT_EQ(readIniValue(path, "s", "k", "d"), "v");
    EXPECT_EQ(readIniValue(path, "s", "n", "d"), "김");
    EXPECT_EQ(readIniValue(path, "读取", "路径", "d"), "E:\\草稿\\");
  }
}

TEST(IniFileOnWindows, FileHeldOpenByAnotherProgramIsLeftAlone) {
  test::TempFolder folder;
  const std::string path = folder.text() + "config.ini";
  folder.writeFile("config.ini", "[s]\r\nk=v\r\n");
  // A share mode of 0 opens the file exclusively, so every other open fails until the handle is
  // released.
  OwnedHandle held(CreateFileW(toUtf16(path).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr));
  ASSERT_TRUE(held);
  // The read cannot open the file, so it gives the fallback rather than failing.
  EXPECT_EQ(readIniValue(path, "s", "k", "d"), "d");
  EXPECT_FALSE(writeIniValue(path, "s", "k", "new").ok);
  held.reset();
  // Once released, the file holds its first bytes, so the refused write changed nothing.
  EXPECT_EQ(fileBytes(path), "[s]\r\nk=v\r\n");
}
#endif

}  // namespace
}  // namespace talvoren
