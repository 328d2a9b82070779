/*
 * Tests IniDocument, which parses a settings file's bytes, answers lookups by section and key, and
 * edits single lines. Lookups follow the profile functions' rules on case, blanks, quotes,
 * comments and duplicates, and read the file as code page 936, UTF-8 or UTF-16 according to its
 * bytes. Edits keep every other byte and the file's encoding, except that a GBK file given text
 * GBK cannot hold turns into UTF-16, and only when each existing line is surely GBK. Names the
 * format cannot express are refused without any change.
 */
#include "settings/ini_document.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "utf16_file.h"

namespace talvoren {
namespace {

using namespace std::string_literals;

// "读取" and "路径" in code page 936.
const std::string kGbkRead = "\xB6\xC1\xC8\xA1";
const std::string kGbkPath = "\xC2\xB7\xBE\xB6";

// One lookup: the file's bytes, the names asked for, and the expected value, where nullopt means
// the lookup finds nothing.
struct Lookup {
  const char* what;
  std::string file;
  const char* section;
  const char* key;
  std::optional<std::string> value;
};

TEST(IniDocument, FindsValuesAsTheProfileFunctionsDo) {
  // Both sections hold key k with different values, so finding "2" under b shows the search starts
  // at the section asked for.
  const std::string twoSections = "[a]\r\nk=1\r\n[b]\r\nk=2\r\n";
  // Matching ignores case, Cyrillic, Greek and Latin-1 letters too; only the first section of a
  // name is searched, so a later duplicate never supplies a key, and a key line without = yields
  // nothing rather than passing on to a later k=v.
  const Lookup cases[] = {
      {"plain", "[s]\r\nk=v\r\n", "s", "k", "v"},
      {"GBK names and value", "[" + kGbkRead + "]\r\n" + kGbkPath + "=C:\\" + kGbkRead + "\\",
       "读取", "路径", "C:\\读取\\"},
      {"no final line break", "[s]\r\nk=v", "s", "k", "v"},
      {"LF only", "[s]\nk=v\n", "s", "k", "v"},
      {"CR only", "[s]\rk=v\r", "s", "k", "v"},
      {"second section", twoSections, "b", "k", "2"},
      {"case of names", "[Sect]\r\nKey=v\r\n", "sECT", "kEY", "v"},
      {"case of Cyrillic and Greek", "[\xA7\xA2\xA6\xA1]\r\nk=v\r\n", "бα", "k", "v"},
      {"case of Latin-1", test::utf16File("[Ä]\r\nk=v"), "ä", "k", "v"},
      {"blanks around everything", "  [ s ]  \r\n\t k \t= \t v w \t\r\n", "s", "k", "v w"},
      {"blanks around the names asked", "[s]\r\nk=v\r\n", " s ", "\tk ", "v"},
      {"double quotes", "[s]\r\nk=\"v w\"\r\n", "s", "k", "v w"},
      {"single quotes", "[s]\r\nk='v'\r\n", "s", "k", "v"},
      {"mismatched quotes stay", "[s]\r\nk=\"v'\r\n", "s", "k", "\"v'"},
      {"a lone quote stays", "[s]\r\nk=\"\r\n", "s", "k", "\""},
      {"empty quotes", "[s]\r\nk=\"\"\r\n", "s", "k", ""},
      {"empty value", "[s]\r\nk=\r\n", "s", "k", ""},
      {"= in the value", "[s]\r\nk=a=b\r\n", "s", "k", "a=b"},
      {"text after the bracket", "[s] note\r\nk=v\r\n", "s", "k", "v"},
      {"the last bracket closes", "[s]x]\r\nk=v\r\n", "s]x", "k", "v"},
      {"zero ends the value", "[s]\r\nk=ab\0cd\r\n"s, "s", "k", "ab"},
      {"zero ends the name", "[s]\r\nk\0x=v\r\n"s, "s", "k", "v"},
      {"blank lines and comments", "\r\n; c\r\n[s]\r\n\r\n;k=no\r\nk=v\r\n", "s", "k", "v"},
      {"first key wins", "[s]\r\nk=1\r\nK=2\r\n", "s", "k", "1"},
      {"first section wins", "[s]\r\nk=1\r\n[S]\r\nk=2\r\n", "s", "k", "1"},
      {"later duplicate not searched", "[s]\r\nx=1\r\n[s]\r\nk=2\r\n", "s", "k", std::nullopt},
      {"key without = gives nothing", "[s]\r\nk\r\nk=v\r\n", "s", "k", std::nullopt},
      {"missing key", "[s]\r\nk=v\r\n", "s", "other", std::nullopt},
      {"missing section", "[s]\r\nk=v\r\n", "t", "k", std::nullopt},
      {"key before any section", "k=v\r\n[s]\r\n", "s", "k", std::nullopt},
      {"key of another section", twoSections, "a", "x", std::nullopt},
      {"open bracket is a key line", "[s\r\nk=v\r\n", "s", "k", std::nullopt},
      {"comment is no key", "[s]\r\n;k=v\r\n", "s", ";k", std::nullopt},
      {"empty file", "", "s", "k", std::nullopt},
      // A text editor's UTF-8, with or without its byte-order mark (which the Windows functions
      // would read as GBK characters in front of the first header).
      {"UTF-8 mark", "\xEF\xBB\xBF[s]\r\nk=v\r\n", "s", "k", "v"},
      {"UTF-8 mark on a line of its own", "\xEF\xBB\xBF\r\n[s]\r\nk=v\r\n", "s", "k", "v"},
      {"UTF-8 Chinese with the mark", "\xEF\xBB\xBF[读取]\r\n路径=D:\\字幕\\\r\n", "读取", "路径",
       "D:\\字幕\\"},
      {"UTF-8 Chinese without a mark", "[读取]\n路径=D:\\字幕\\\n", "读取", "路径", "D:\\字幕\\"},
      {"UTF-16", "\xFF\xFE[\0s\0]\0\r\0\n\0k\0=\0\x3C\xD8\x00\xDF\r\0\n\0"s, "s", "k",
       "\xF0\x9F\x8C\x80"},
  };
  // Each case parses its own file, so nothing carries from one lookup to the next; comparing
  // optionals also tells an empty value apart from a missing one.
  for (const Lookup& c : cases) {
    EXPECT_EQ(IniDocument::parse(c.file).value(c.section, c.key), c.value) << c.what;
  }
}

// No byte sequence makes parse or value fail, and bytes() hands the input back unchanged.
TEST(IniDocument, BadBytesNeverStopTheReading) {
  std::string binary;
  // 7919 is odd, so i*7919 mod 256 visits every byte value; over 4096 steps each of the 256 values
  // appears 16 times (i = 1 gives 239).
  for (int i = 0; i < 4096; ++i) binary += static_cast<char>((i * 7919) % 256);
  const std::string cases[] = {
      binary,
      binary + "\r\n[s]\r\nk=v\r\n",
      "\xFF\xFE" + binary,
      "\xFF\xFE\x01",                           // odd length
      "[s]\r\nk=\x81\r\n",                      // a lead byte without its trail
      "[s]\r\nk=\xE8\xB7\xAF\xE5\xBE\x84\r\n",  // UTF-8 where GBK belongs
      std::string(3, '\0'),
  };
  for (const std::string& file : cases) {
    const IniDocument document = IniDocument::parse(file);
    // The result is not checked: the call only has to return, on broken lead bytes, an odd UTF-16
    // length and zeros alike.
    document.value("s", "k");
    EXPECT_EQ(document.bytes(), file) << "bytes are kept as they are";
  }
  // Binary bytes before the first header do not hide a well-formed section after them.
  EXPECT_EQ(IniDocument::parse(binary + "\r\n[s]\r\nk=v\r\n").value("s", "k"), "v");
}

// One edit: the file before, the section, key and value set, and the exact bytes expected after.
struct Change {
  const char* what;
  std::string before;
  const char* section;
  const char* key;
  std::string value;
  std::string after;
};

TEST(IniDocument, ChangesOneLineAndKeepsTheOthers) {
  const Change cases[] = {
      {"new file", "", "s", "k", "v", "[s]\r\nk=v\r\n"},
      {"new key in a section", "[s]\r\na=1\r\n", "s", "k", "v", "[s]\r\na=1\r\nk=v\r\n"},
      {"new key before the blank lines", "[s]\r\na=1\r\n\r\n[t]\r\n", "s", "k", "v",
       "[s]\r\na=1\r\nk=v\r\n\r\n[t]\r\n"},
      {"new key in an empty section", "[s]\r\n[t]\r\n", "s", "k", "v", "[s]\r\nk=v\r\n[t]\r\n"},
      {"new key at the unbroken end", "[s]\r\na=1", "s", "k", "v", "[s]\r\na=1\r\nk=v\r\n"},
      {"new section", "[s]\r\na=1\r\n", "t", "k", "v", "[s]\r\na=1\r\n[t]\r\nk=v\r\n"},
      {"new section after an unbroken end", "; c", "t", "k", "v", "; c\r\n[t]\r\nk=v\r\n"},
      {"value replaced", "[s]\r\nk=old\r\nz=1\r\n", "s", "k", "new", "[s]\r\nk=new\r\nz=1\r\n"},
      {"name kept as in the file", "[s]\r\n  KEY = old  \n", "s", "key", "new", "[s]\r\nKEY=new\n"},
      {"key without = gets one", "[s]\r\nk\r\n", "s", "k", "v", "[s]\r\nk=v\r\n"},
      {"first of duplicates", "[s]\r\nk=1\r\n[s]\r\nk=2\r\n", "s", "k", "3",
       "[s]\r\nk=3\r\n[s]\r\nk=2\r\n"},
      {"comments, odd breaks, other bytes kept", "; \x81\r\r[s]\nk=1\r\n\xFF\xFE?\r\n", "s", "k",
       "2", "; \x81\r\r[s]\nk=2\r\n\xFF\xFE?\r\n"},
      {"GBK text", "", "读取", "路径", "C:\\草稿\\",
       "[" + kGbkRead + "]\r\n" + kGbkPath + "=C:\\\xB2\xDD\xB8\xE5\\\r\n"},
      {"value ends at a line break", "", "s", "k", "a\r\n[x]", "[s]\r\nk=a\r\n"},
      {"value ends at a zero", "", "s", "k", "a\0b"s, "[s]\r\nk=a\r\n"},
      {"empty value", "[s]\r\nk=v\r\n", "s", "k", "", "[s]\r\nk=\r\n"},
  };
  // Every case stays in code page 936, the empty file too; added lines end in CRLF, a new key goes
  // after the section's last key line and ahead of blank lines, and a value is cut at its first
  // line break or zero.
  for (const Change& c : cases) {
    IniDocument document = IniDocument::parse(c.before);
    ASSERT_TRUE(document.setValue(c.section, c.key, c.value)) << c.what;
    EXPECT_EQ(document.bytes(), c.after) << c.what;
    EXPECT_EQ(document.encoding(), IniEncoding::codePage936) << c.what;
  }
}

TEST(IniDocument, TextGbkCannotHoldTurnsTheFileIntoUtf16) {
  // Korean, an emoji, a Vietnamese letter: none has a GBK form.
  for (const std::string& folder : {"C:\\Users\\김민준\\"s, "D:\\😀\\"s, "E:\\Nguyễn\\"s}) {
    // The leading comment holds GBK bytes, so the switch to UTF-16 must rewrite earlier lines as
    // well as the new one.
    IniDocument document = IniDocument::parse("; \xA1\xA4\r\n[" + kGbkRead + "]\r\nx=1");
    ASSERT_TRUE(document.setValue("读取", "路径", folder)) << folder;
    EXPECT_EQ(document.encoding(), IniEncoding::utf16le) << folder;
    // Every line, the earlier GBK ones too, is now UTF-16, and the new key ends the section.
    EXPECT_EQ(document.bytes(), test::utf16File("; ·\r\n[读取]\r\nx=1\r\n路径=" + folder + "\r\n"));
    EXPECT_EQ(IniDocument::parse(document.bytes()).value("读取", "路径"), folder);
  }
}

TEST(IniDocument, Utf8FileStaysUtf8) {
  const std::string mark = "\xEF\xBB\xBF";
  const std::string text = "[读取]\r\n路径=D:\\字幕\\\r\n; 注释\r\n";
  for (const std::string& before : {text, mark + text}) {
    const std::string startsWith = before.substr(0, 3);
    IniDocument document = IniDocument::parse(before);
    EXPECT_EQ(document.encoding(), IniEncoding::utf8) << startsWith;
    // Korean and an emoji are stored as they are: UTF-8 holds any text, so no change of encoding
    // is needed.
    ASSERT_TRUE(document.setValue("读取", "路径", "E:\\김민준\\😀\\"));
    ASSERT_TRUE(document.setValue("保存", "样式", "0"));
    EXPECT_EQ(document.encoding(), IniEncoding::utf8) << startsWith;
    // before is text with or without the mark in front, so this prefix is "" or the 3-byte mark:
    // the mark survives both edits and nothing else is added before the text.
    EXPECT_EQ(document.bytes(),
              before.substr(0, before.size() - text.size()) +
                  "[读取]\r\n路径=E:\\김민준\\😀\\\r\n; 注释\r\n[保存]\r\n样式=0\r\n")
        << startsWith;
  }
}

// A GBK file with lines another program added in UTF-8 (as the program's earlier versions added
// GBK sections to a file a text editor had saved in UTF-8): turning it into UTF-16 would rewrite
// those lines as their GBK misreading ("路径=D:\字幕\" as "璺?緞=D:\瀛楀箷\"), so it is not turned.
TEST(IniDocument, NoLineOfUncertainEncodingIsRewrittenIntoUtf16) {
  // A well-formed GBK section; each case then adds one line that cannot be shown to be GBK.
  const std::string gbkSection = "[" + kGbkRead + "]\r\n" + kGbkPath + "=C:\\\r\n";
  const struct {
    const char* what;
    std::string file;
  } cases[] = {
      {"a UTF-8 line", gbkSection + "\xE8\xB7\xAF\xE5\xBE\x84=D:\\\xE5\xAD\x97\xE5\xB9\x95\\\r\n"},
      {"UTF-8 that GBK reads exactly too", gbkSection + "x=\xE5\xAD\x97\xE5\xB9\x95\r\n"},
      {"a byte GBK cannot read", gbkSection + "x=\x81\r\n"},
  };
  for (const auto& c : cases) {
    IniDocument document = IniDocument::parse(c.file);
    ASSERT_EQ(document.encoding(), IniEncoding::codePage936) << c.what;
    // Korean would need UTF-16, which would rewrite the doubtful line, so setValue returns false
    // and leaves every byte alone.
    EXPECT_FALSE(document.setValue("保存", "路径", "D:\\김민준\\")) << c.what;
    EXPECT_EQ(document.bytes(), c.file) << c.what << ": nothing changed";
    // A text GBK holds is stored as ever, and the other lines keep their bytes.
    ASSERT_TRUE(document.setValue("保存", "样式", "1")) << c.what;
    // The new section and key are appended at the end in the file's code page, after the doubtful
    // line, whose bytes stay as they were.
    EXPECT_EQ(document.bytes(), c.file + "[\xB1\xA3\xB4\xE6]\r\n\xD1\xF9\xCA\xBD=1\r\n") << c.what;
  }
}

// Replacing a value and adding a section both keep UTF-16, and the new lines are written in UTF-16
// too.
TEST(IniDocument, Utf16FileStaysUtf16) {
  const std::string before = test::utf16File("[s]\r\nk=김\r\n");
  IniDocument document = IniDocument::parse(before);
  ASSERT_TRUE(document.setValue("s", "k", "plain"));
  ASSERT_TRUE(document.setValue("保存", "样式", "1"));
  EXPECT_EQ(document.bytes(), test::utf16File("[s]\r\nk=plain\r\n[保存]\r\n样式=1\r\n"));
}

// None of these names can be written as a line that reads back as the same section and key: an
// empty or blank section, an empty key, or names holding =, brackets, a leading ;, a line break or
// a zero.
TEST(IniDocument, RefusesNamesTheFormatCannotHold) {
  const struct {
    const char* section;
    std::string key;
  } cases[] = {
      {"", "k"},   {"  ", "k"},     {"s", ""},     {"s", "a=b"},   {"s", "[k]"},
      {"s", ";k"}, {"a\r\nb", "k"}, {"s", "a\nb"}, {"s", "a\0b"s},
  };
  for (const auto& c : cases) {
    IniDocument document = IniDocument::parse("[s]\r\n");
    EXPECT_FALSE(document.setValue(c.section, c.key, "v")) << c.section << "/" << c.key;
    EXPECT_EQ(document.bytes(), "[s]\r\n");
  }
}

}  // namespace
}  // namespace talvoren
