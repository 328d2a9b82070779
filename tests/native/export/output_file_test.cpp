/*
 * Checks how an export path is joined from a folder and a draft name, and what the save-as dialog
 * offers for each style. It also checks how a typed file name maps back to a style.
 * writeExportFile must either write the whole file or leave the folder as it was, reporting ok and
 * a reason.
 */
#include "export/output_file.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/file_bytes.h"
#include "temp_folder.h"

#ifdef _WIN32
#include <windows.h>

#include "platform/owned_handle_win.h"

#include "platform/utf16.h"
#endif

namespace talvoren {
namespace {

TEST(OutputFile, NamesJoinedUnchanged) {
  const struct {
    const char* folder;
    const char* draft;
    int style;
    const char* path;
  } cases[] = {
      {"D:\\subs\\", "Demo", 0, "D:\\subs\\Demo.txt"},
      {"D:\\subs\\", "Demo", 1, "D:\\subs\\Demo.srt"},
      {"D:\\subs\\", "Demo", -1, "D:\\subs\\Demo.srt"},
      {"D:\\subs\\", "Demo", 7, "D:\\subs\\Demo.srt"},
      {"D:\\subs", "Demo", 1, "D:\\subsDemo.srt"},
      {"C:\\\\", "Demo", 0, "C:\\\\Demo.txt"},
      {"D:\\subs\\", "", 1, "D:\\subs\\.srt"},
      {"C:\\字幕保存\\", "草稿 1", 0, "C:\\字幕保存\\草稿 1.txt"},
  };
  // Folder and name are joined exactly as given: no separator is added or merged, and an empty
  // name leaves only the extension. Styles other than 0, here 1, -1 and 7, give .srt.
  for (const auto& c : cases) {
    EXPECT_EQ(outputFilePath(c.folder, c.draft, c.style), c.path) << c.path;
  }
  EXPECT_EQ(outputFileName("Demo", 1), "Demo.srt");
}

TEST(OutputFile, SaveAsOffersAllSixTypesTheStylesFirst) {
  const std::string rest =
      "|WebVTT 字幕文件(*.vtt)|*.vtt|ASS 字幕文件(*.ass)|*.ass|LRC 歌词文件(*.lrc)|*.lrc"
      "|JSON 文件(*.json)|*.json";
  const SaveAsOffer plain = saveAsOffer("Demo", 0);
  EXPECT_EQ(plain.defaultExtension, "txt");
  EXPECT_EQ(plain.filter, "文本文件(*.txt)|*.txt|字幕文件(*.srt)|*.srt" + rest);
  EXPECT_EQ(plain.fileName, "Demo.txt");
  // The chosen style's pair comes first, then the rest in the fixed order txt, srt, vtt, ass, lrc,
  // json, with the chosen one left out.
  for (const int style : {1, -1}) {
    const SaveAsOffer subRip = saveAsOffer("Demo", style);
    EXPECT_EQ(subRip.defaultExtension, "srt");
    EXPECT_EQ(subRip.filter, "字幕文件(*.srt)|*.srt|文本文件(*.txt)|*.txt" + rest);
    EXPECT_EQ(subRip.fileName, "Demo.srt");
  }
  EXPECT_EQ(saveAsOffer("Demo", 4).filter,
            "LRC 歌词文件(*.lrc)|*.lrc|文本文件(*.txt)|*.txt|字幕文件(*.srt)|*.srt"
            "|WebVTT 字幕文件(*.vtt)|*.vtt|ASS 字幕文件(*.ass)|*.ass|JSON 文件(*.json)|*.json");
}

TEST(OutputFile, TheStyleOfATypedFileName) {
  const struct {
    const char* name;
    std::optional<int> style;
  } cases[] = {
      {"a.txt", 0},
      {"a.srt", 1},
      {"D:\\x\\a.vtt", 2},
      {"a.b.ASS", 3},
      {"a.Lrc", 4},
      {"a.json", 5},
      {"a.sub", std::nullopt},
      {"a", std::nullopt},
      {"srt", std::nullopt},
      {"a.srt.bak", std::nullopt},
      {"a.jsonl", std::nullopt},
  };
  // Only the last extension counts, in any letter case. A name without a dot, an unknown or longer
  // extension, or a trailing .bak gives no style.
  for (const auto& c : cases) EXPECT_EQ(styleOfFileName(c.name), c.style) << c.name;
}

// The file holds the mark and the UTF-8 text with no final line break. An empty table still writes
// a file of only the mark, even under the name ".srt".
TEST(OutputFile, WritesTheMarkAndUtf8WithoutFinalBreak) {
  test::TempFolder folder;
  const std::vector<SubtitleRow> rows = {{"00:00:01,000 --> 00:00:02,500", "你好"},
                                         {"00:00:03,000 --> 00:00:04,000", "字幕 😀"}};
  const std::string path = outputFilePath(folder.text(), "Demo", 1);
  ASSERT_TRUE(writeExportFile(path, rows, 1).ok);
  EXPECT_EQ(fileBytes(path),
            "\xEF\xBB\xBF"
            "1\r\n00:00:01,000 --> 00:00:02,500\r\n\xE4\xBD\xA0\xE5\xA5\xBD\r\n\r\n"
            "2\r\n00:00:03,000 --> 00:00:04,000\r\n\xE5\xAD\x97\xE5\xB9\x95 \xF0\x9F\x98\x80");
  const std::string plain = outputFilePath(folder.text(), "Demo", 0);
  ASSERT_TRUE(writeExportFile(plain, rows, 0).ok);
  EXPECT_EQ(fileBytes(plain),
            "\xEF\xBB\xBF\xE4\xBD\xA0\xE5\xA5\xBD\r\n\xE5\xAD\x97\xE5\xB9\x95 \xF0\x9F\x98\x80");
  const std::string empty = outputFilePath(folder.text(), "", 1);
  ASSERT_TRUE(writeExportFile(empty, {}, 1).ok);
  EXPECT_EQ(fileBytes(empty), "\xEF\xBB\xBF");
}

TEST(OutputFile, MissingFolderWritesNothing) {
  test::TempFolder folder;
  const std::string path = outputFilePath(folder.text() + "gone" + "/", "Demo", 1);
  const FileWriteResult result = writeExportFile(path, {{{"t", "x"}}}, 1);
  EXPECT_FALSE(result.ok);
  EXPECT_FALSE(result.reason.empty());
  // The temporary folder stays empty, so the failed write left no partial file behind.
  EXPECT_TRUE(folder.names().empty());
}

#ifdef _WIN32
TEST(OutputFile, FileHeldOpenByAnotherProgramKeepsItsBytes) {
  test::TempFolder folder;
  const std::string path = folder.writeFile("Demo.srt", "earlier").string();
  // Share mode 0 refuses every other open while this handle lives, so the export has to fail
  // against it.
  OwnedHandle held(CreateFileW(toUtf16(path).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr));
  ASSERT_TRUE(held);
  const FileWriteResult result = writeExportFile(path, {{{"t", "x"}}}, 1);
  // Closed before reading back, since the share mode would refuse fileBytes too.
  held.reset();
  EXPECT_FALSE(result.ok);
  EXPECT_FALSE(result.reason.empty());
  EXPECT_EQ(fileBytes(path), "earlier");
  EXPECT_EQ(folder.names(), std::vector<std::string>{"Demo.srt"});
}
#endif

}  // namespace
}  // namespace talvoren
