/*
 * Checks reading one text value from a Qt-style settings file, both from bytes held in memory and
 * from a path on disk. The cases cover Qt's escapes, such as doubled backslashes, \x escapes taken
 * as one UTF-16 unit each, surrogate pairs joined into one character, quotes and a leading "@@".
 * They also cover line endings, a byte-order mark, and section and key names in any case. Some
 * values must give nothing: a list, an @Variant typed value, bytes that are not UTF-8, a missing
 * key or section, or a key with no "=".
 */
#include "drafts/qt_ini_value.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "temp_folder.h"

namespace talvoren {
namespace {

using namespace std::string_literals;

// Every case looks up this key in the General section.
constexpr char kKey[] = "currentCustomDraftPath";

struct Case {
  const char* what;
  std::string file;
  // nullopt means the file gives no plain text for the key, while an empty value yields "".
  std::optional<std::string> value;
};

// The editors' settings files as Qt writes them, and as people and other versions leave them.
TEST(QtIniValue, ReadsTheValueAsQtReadsIt) {
  // Unquoted values are trimmed and end at a ";" comment, and an unquoted comma turns them into a
  // list. Quoted values keep their spaces, commas and semicolons. A key before any section is
  // found as General's, and of two equal keys the later wins.
  const Case cases[] = {
      {"plain", "[General]\r\ncurrentCustomDraftPath=D:/Drafts\r\n", "D:/Drafts"},
      {"doubled backslashes", "[General]\r\ncurrentCustomDraftPath=D:\\\\JianyingPro Drafts\r\n",
       "D:\\JianyingPro Drafts"},
      {"\\x escapes, one UTF-16 unit each",
       "[General]\r\ncurrentCustomDraftPath=E:\\\\\\x5b57\\x5e55\\\\\\x8349\\x7a3f\r\n",
       "E:\\字幕\\草稿"},
      {"a surrogate pair in \\x escapes", "[General]\r\ncurrentCustomDraftPath=\\xd83d\\xde00\r\n",
       "😀"},
      {"an escape followed by a hex-looking letter",
       "[General]\r\ncurrentCustomDraftPath=\\x5b57\\x61\r\n", "字a"},
      {"UTF-8 Chinese", "[General]\r\ncurrentCustomDraftPath=D:\\\\剪映草稿\\\\新\r\n",
       "D:\\剪映草稿\\新"},
      {"quoted with spaces",
       "[General]\r\ncurrentCustomDraftPath=\" D:\\\\My Drafts, 2026; new \"\r\n",
       " D:\\My Drafts, 2026; new "},
      {"unquoted spaces around the value", "[General]\r\ncurrentCustomDraftPath =  D:\\\\a b  \r\n",
       "D:\\a b"},
      {"UTF-8 byte-order mark", "\xEF\xBB\xBF[General]\r\ncurrentCustomDraftPath=D:\\\\d\r\n",
       "D:\\d"},
      {"LF only", "[General]\ncurrentCustomDraftPath=D:\\\\d\n", "D:\\d"},
      {"CR LF, no final break", "[General]\r\ncurrentCustomDraftPath=D:\\\\d", "D:\\d"},
      {"among other keys and sections",
       "[General]\r\na=1\r\ncurrentCustomDraftPath=D:\\\\d\r\nb=2\r\n\r\n[Other]\r\n"
       "currentCustomDraftPath=X:\\\\x\r\n",
       "D:\\d"},
      {"names in another case", "[general]\r\nCURRENTCUSTOMDRAFTPATH=D:\\\\d\r\n", "D:\\d"},
      {"before any section: the top group", "currentCustomDraftPath=D:\\\\d\r\n[Other]\r\n",
       "D:\\d"},
      {"the last of two counts",
       "[General]\r\ncurrentCustomDraftPath=D:\\\\a\r\ncurrentCustomDraftPath=D:\\\\b\r\n",
       "D:\\b"},
      {"a comment after the value", "[General]\r\ncurrentCustomDraftPath=D:\\\\d ; moved\r\n",
       "D:\\d"},
      {"an empty value", "[General]\r\ncurrentCustomDraftPath=\r\n", ""},
      {"a text starting with @", "[General]\r\ncurrentCustomDraftPath=@@home\r\n", "@home"},
      {"missing key", "[General]\r\nother=D:\\\\d\r\n", std::nullopt},
      {"missing section", "[Other]\r\ncurrentCustomDraftPath=D:\\\\d\r\n", std::nullopt},
      {"the key in a comment", "[General]\r\n;currentCustomDraftPath=D:\\\\d\r\n", std::nullopt},
      {"the key without =", "[General]\r\ncurrentCustomDraftPath\r\n", std::nullopt},
      {"empty file", "", std::nullopt},
      {"a list, not a text", "[General]\r\ncurrentCustomDraftPath=D:\\\\a, E:\\\\b\r\n",
       std::nullopt},
      {"a typed value", "[General]\r\ncurrentCustomDraftPath=@Variant(\\0\\0\\0\\x7f)\r\n",
       std::nullopt},
      {"bytes that are not UTF-8", "[General]\r\ncurrentCustomDraftPath=D:\\\\\xB2\xDD\xB8\xE5\r\n",
       std::nullopt},
      {"binary", "\x00\xFF\r\n[\x01\x02"s, std::nullopt},
  };
  for (const Case& c : cases) {
    // The section and key are passed as written in the cases, and case-insensitive matching is
    // what lets "[general]" and "CURRENTCUSTOMDRAFTPATH" still match.
    EXPECT_EQ(qtIniValue(c.file, "General", kKey), c.value) << c.what;
  }
}

TEST(QtIniValue, MissingOrUnreadableFileGivesNothing) {
  test::TempFolder folder;
  // A file that does not exist gives nullopt rather than an error.
  EXPECT_EQ(readQtIniValue(folder.text() + "globalSetting", "General", kKey), std::nullopt);
  // A path that names a folder also gives nullopt.
  EXPECT_EQ(readQtIniValue(folder.text(), "General", kKey), std::nullopt) << "a folder";
  folder.writeFile("globalSetting", "[General]\ncurrentCustomDraftPath=D:\\\\d\n");
  // Once the file exists, the same call reads it, with its doubled backslash unescaped.
  EXPECT_EQ(readQtIniValue(folder.text() + "globalSetting", "General", kKey), "D:\\d");
}

}  // namespace
}  // namespace talvoren
