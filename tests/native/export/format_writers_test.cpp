/*
 * Checks the file each export style writes from subtitle rows. WebVTT, LRC, ASS and JSON use the
 * rows' start and end in microseconds, while plain text and SubRip use the time range text as it
 * stands. Each writer drops controls and escapes or breaks up whatever its format would read as
 * syntax, so a cue's words read back as words. Plain text, SubRip and ASS output begins with the
 * UTF-8 byte order mark; WebVTT, LRC and JSON output here begins without it.
 */
#include "export/format_writers.h"

#include <gtest/gtest.h>

#include <vector>

#include "export/export_text.h"
#include "export/output_file.h"
#include "row_fixture.h"

namespace talvoren {
namespace {

using test::rowAt;

const std::string kBom = "\xEF\xBB\xBF";

// The events of an ASS file: its lines after the Format line of [Events].
std::string assEvents(std::span<const SubtitleRow> rows) {
  const Bytes bytes = exportFileBytes(rows, kAssStyle);
  const std::string format =
      "Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, "
      "Effect, Text\r\n";
  // Without the Format line the result is empty, so the comparison fails instead of slicing from
  // an unknown place.
  const std::size_t at = bytes.find(format);
  return at == std::string::npos ? "" : bytes.substr(at + format.size());
}

TEST(FormatWriters, WebVtt) {
  const std::vector<SubtitleRow> rows = {
      rowAt(300000, 1133333, "young people "),
      rowAt(3723004999, 3725000000, "a < b && c > d --> e\r\n\nsecond\rthird\n"),
      rowAt(0, 0, ""),
  };
  // Microseconds become milliseconds: 1133333 gives 00:00:01.133 and 3723004999 gives
  // 01:02:03.004. In the text, <, > and & become entities, so the text's --> cannot pass for a
  // timing line. CRLF and CR become LF, the empty line is dropped because it would end the cue,
  // and the text's closing break is not doubled. A row with empty text writes only its timing
  // line.
  EXPECT_EQ(
      exportFileBytes(rows, kWebVttStyle),
      "WEBVTT\n"
      "\n00:00:00.300 --> 00:00:01.133\nyoung people \n"
      "\n01:02:03.004 --> 01:02:05.000\na &lt; b &amp;&amp; c &gt; d --&gt; e\nsecond\nthird\n"
      "\n00:00:00.000 --> 00:00:00.000\n");
  // With no rows, only the header line is written.
  EXPECT_EQ(exportFileBytes({}, kWebVttStyle), "WEBVTT\n");
}

TEST(FormatWriters, Lrc) {
  const std::vector<SubtitleRow> rows = {rowAt(300000, 1133333, "一\none"),
                                         rowAt(6012345678, 6100000000, "late"), rowAt(5, 6, "")};
  // LRC tags hold minutes, seconds and centiseconds, cut rather than rounded: 6012345678 µs is 100
  // min 12.345678 s, written [100:12.34], so minutes also go past 99. The lines of one text are
  // joined with " / ". Rows keep table order, and "late" gets no end line because the next row
  // starts before it ends.
  EXPECT_EQ(exportFileBytes(rows, kLrcStyle),
            "[00:00.30]一 / one\r\n[00:01.13]\r\n[100:12.34]late\r\n[00:00.00]\r\n[00:00.00]\r\n");
}

// LRC lines last until the next: an empty line ends a cue where a gap follows it.
TEST(FormatWriters, LrcEndsACueBeforeAGap) {
  // An empty end line is written only when the next cue starts at a later centisecond, and always
  // after the last cue. Because the comparison is in centiseconds, 1009999 µs reads as 00:01.00
  // and that gap vanishes. A cue shorter than one centisecond still gets its end line when a gap
  // follows it.
  const struct {
    const char* name;
    std::vector<SubtitleRow> rows;
    const char* written;
  } cases[] = {
      {"a gap, and the last cue",
       {rowAt(0, 1000000, "a"), rowAt(4000000, 5000000, "b")},
       "[00:00.00]a\r\n[00:01.00]\r\n[00:04.00]b\r\n[00:05.00]\r\n"},
      {"one after another",
       {rowAt(0, 1000000, "a"), rowAt(1000000, 2000000, "b")},
       "[00:00.00]a\r\n[00:01.00]b\r\n[00:02.00]\r\n"},
      {"overlapping",
       {rowAt(0, 3000000, "a"), rowAt(1000000, 2000000, "b")},
       "[00:00.00]a\r\n[00:01.00]b\r\n[00:02.00]\r\n"},
      {"a gap shorter than LRC's precision",
       {rowAt(0, 1000000, "a"), rowAt(1009999, 2000000, "b")},
       "[00:00.00]a\r\n[00:01.00]b\r\n[00:02.00]\r\n"},
      {"a cue without length ends at once",
       {rowAt(1000000, 1009999, "a"), rowAt(3000000, 4000000, "b")},
       "[00:01.00]a\r\n[00:01.00]\r\n[00:03.00]b\r\n[00:04.00]\r\n"},
      {"a cue without length before the next",
       {rowAt(1000000, 1000000, "a"), rowAt(1000000, 2000000, "b")},
       "[00:01.00]a\r\n[00:01.00]b\r\n[00:02.00]\r\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(exportFileBytes(c.rows, kLrcStyle), c.written) << c.name;
}

// The words of one row's cue as each format writes them, without what goes around them.
struct WrittenWords {
  // One text per format: plain text, SubRip, WebVTT, ASS and LRC.
  std::string txt, srt, vtt, ass, lrc;
};

// Writes a single row from 0 to 1 s with time range "T", then strips what each format puts around
// the words. That is the mark, SubRip's number and range, WebVTT's header and timing line, ASS's
// Dialogue fields and closing CRLF, and LRC's start tag and the end line after its only cue. A
// missing head yields a text naming it, so a failure shows which part differed.
WrittenWords writtenWords(const std::string& text) {
  std::vector<SubtitleRow> rows = {rowAt(0, 1000000, text)};
  rows[0].timeRange = "T";
  const auto after = [](const std::string& bytes, const std::string& head) {
    return bytes.starts_with(head) ? bytes.substr(head.size()) : "(not after " + head + ")";
  };
  std::string lrc = after(exportFileBytes(rows, kLrcStyle), "[00:00.00]");
  // The only cue is also the last, so its end line at 00:01.00 follows it; everything from there
  // on is cut.
  lrc.erase(lrc.find("\r\n[00:01.00]\r\n"));
  std::string ass = after(assEvents(rows), "Dialogue: 0,0:00:00.00,0:00:01.00,Default,,0,0,0,,");
  return {after(exportFileBytes(rows, kPlainTextStyle), kBom),
          after(exportFileBytes(rows, kSubRipStyle), kBom + "1\r\nT\r\n"),
          after(exportFileBytes(rows, kWebVttStyle), "WEBVTT\n\n00:00:00.000 --> 00:00:01.000\n"),
          ass.substr(0, ass.size() - 2), lrc};
}

// The three bytes the writers insert to break up what their format would read as syntax. Examples
// are SubRip's arrow and a leading bracket or blank in LRC.
#define WJ "\xE2\x81\xA0"

// Words that readers would take for the end of the file or the cue, for a cue's times or a time
// tag are written so that they read back as the words they are.
TEST(FormatWriters, TextsReadBackAsWords) {
  // All formats drop NUL, C0 controls other than tab and line breaks, DEL and C1 controls, and
  // keep the characters beside the C1 range. SubRip drops whitespace-only lines between words and
  // breaks every --> arrow, even one formed by dropping a control. WebVTT turns CRLF into LF,
  // drops empty lines and escapes >. ASS writes each break as \N. LRC joins lines with " / " and
  // puts the inserted character first when the text starts with a blank or a bracket.
  const struct {
    const char* name;
    std::string text;
    WrittenWords written;
  } cases[] = {
      {"zero byte", std::string("a\0b", 3), {"ab", "ab", "ab\n", "ab", "ab"}},
      {"C0, escape and DEL",
       "a\x01\x1B[1m\vb\x7F",
       {"a[1mb", "a[1mb", "a[1mb\n", "a[1mb", "a[1mb"}},
      {"C1, not its neighbours",
       "a\xC2\x85\xC2\x9F\xC2\xA0"
       "b\xC2\xA9",
       {"a\xC2\xA0"
        "b\xC2\xA9",
        "a\xC2\xA0"
        "b\xC2\xA9",
        "a\xC2\xA0"
        "b\xC2\xA9\n",
        "a\xC2\xA0"
        "b\xC2\xA9",
        "a\xC2\xA0"
        "b\xC2\xA9"}},
      {"tab kept", "a\tb", {"a\tb", "a\tb", "a\tb\n", "a\tb", "a\tb"}},
      {"a line of controls only",
       "a\n\x01\nb",
       {"a\n\nb", "a\nb", "a\nb\n", "a\\N\\Nb", "a /  / b"}},
      {"blank lines",
       "line1\n \r\n\t\n\xE3\x80\x80\xC2\xA0\nline3",
       {"line1\n \r\n\t\n\xE3\x80\x80\xC2\xA0\nline3", "line1\nline3",
        "line1\n \n\t\n\xE3\x80\x80\xC2\xA0\nline3\n",
        "line1\\N \\N\t\\N\xE3\x80\x80\xC2\xA0\\Nline3",
        "line1 /   / \t / \xE3\x80\x80\xC2\xA0 / line3"}},
      {"blank first and last lines",
       " \na\n\n",
       {" \na\n\n", "a\n", " \na\n", " \\Na\\N\\N", WJ "  / a /  / "}},
      {"a whitespace-only text", "  ", {"  ", "", "  \n", "  ", WJ "  "}},
      {"two lines of words",
       "第一行\n第二行",
       {"第一行\n第二行", "第一行\n第二行", "第一行\n第二行\n", "第一行\\N第二行",
        "第一行 / 第二行"}},
      {"a last line break", "a\n", {"a\n", "a\n", "a\n", "a\\N", "a / "}},
      {"a line of words after blanks",
       "a\n  b\n\xE3\x80\x80" "c",
       {"a\n  b\n\xE3\x80\x80" "c", "a\n  b\n\xE3\x80\x80" "c", "a\n  b\n\xE3\x80\x80" "c\n",
        "a\\N  b\\N\xE3\x80\x80" "c", "a /   b / \xE3\x80\x80" "c"}},
      {"a cue's times",
       "2\n00:00:01,000 --> 00:00:02,000\nfake",
       {"2\n00:00:01,000 --> 00:00:02,000\nfake", "2\n00:00:01,000 --" WJ "> 00:00:02,000\nfake",
        "2\n00:00:01,000 --&gt; 00:00:02,000\nfake\n", "2\\N00:00:01,000 --> 00:00:02,000\\Nfake",
        "2 / 00:00:01,000 --> 00:00:02,000 / fake"}},
      {"arrows made by a control",
       "--\x01> --->",
       {"--> --->", "--" WJ "> ---" WJ ">", "--&gt; ---&gt;\n", "--> --->", "--> --->"}},
      {"a time tag",
       "[00:01.00]fake",
       {"[00:01.00]fake", "[00:01.00]fake", "[00:01.00]fake\n", "[00:01.00]fake",
        WJ "[00:01.00]fake"}},
      {"a tag after blanks and a control",
       " \x01[12] x",
       {" [12] x", " [12] x", " [12] x\n", " [12] x", WJ " [12] x"}},
      {"a tag on the second line",
       "a\n[00:01]b",
       {"a\n[00:01]b", "a\n[00:01]b", "a\n[00:01]b\n", "a\\N[00:01]b", "a / [00:01]b"}},
      {"brackets of words",
       "[音乐] x",
       {"[音乐] x", "[音乐] x", "[音乐] x\n", "[音乐] x", WJ "[音乐] x"}},
  };
  for (const auto& c : cases) {
    // Attaches the case name to all five comparisons below.
    SCOPED_TRACE(c.name);
    const WrittenWords written = writtenWords(c.text);
    EXPECT_EQ(written.txt, c.written.txt);
    EXPECT_EQ(written.srt, c.written.srt);
    EXPECT_EQ(written.vtt, c.written.vtt);
    EXPECT_EQ(written.ass, c.written.ass);
    EXPECT_EQ(written.lrc, c.written.lrc);
  }
}

TEST(FormatWriters, JsonEscapesControls) {
  const std::vector<SubtitleRow> rows = {rowAt(0, 1, std::string("a\0\x01\x7F", 4))};
  EXPECT_NE(exportFileBytes(rows, kJsonStyle).find("\"text\":\"a\\u0000\\u0001\\u007f\""),
            std::string::npos);
}

TEST(FormatWriters, JsonRows) {
  const std::vector<SubtitleRow> rows = {rowAt(300000, 1133333, "say \"hi\"\n\\ 字", 2),
                                         rowAt(0, 0, "title", 0, RowKind::text)};
  // Each row becomes one object on its own line, with start, end, text, track and kind in that
  // order. Quotes, line breaks and backslashes are escaped, and other characters stay as UTF-8.
  EXPECT_EQ(exportFileBytes(rows, kJsonStyle),
            "{\"rows\":[\n"
            "{\"start\":300000,\"end\":1133333,\"text\":\"say \\\"hi\\\"\\n\\\\ 字\",\"track\":2,"
            "\"kind\":\"caption\"},\n"
            "{\"start\":0,\"end\":0,\"text\":\"title\",\"track\":0,\"kind\":\"text\"}\n"
            "]}\n");
  // An empty table writes an empty array on a single line.
  EXPECT_EQ(exportFileBytes({}, kJsonStyle), "{\"rows\":[]}\n");
}

// PlayResX and PlayResY take the canvas given, or 1920 by 1080 without one. Both font sizes shown
// are a twentieth of the shorter side: 1080 / 20 = 54 and 360 / 20 = 18.
TEST(FormatWriters, AssHeaderFollowsTheCanvas) {
  const std::vector<SubtitleRow> rows = {rowAt(0, 1000000, "a")};
  const Bytes portrait = exportFileBytes(rows, kAssStyle, {1080, 1920});
  EXPECT_TRUE(portrait.starts_with(kBom + "[Script Info]\r\n"));
  EXPECT_NE(portrait.find("\r\nPlayResX: 1080\r\nPlayResY: 1920\r\n"), std::string::npos);
  EXPECT_NE(portrait.find("\r\nStyle: Default,Microsoft YaHei,54,"), std::string::npos);
  const Bytes none = exportFileBytes(rows, kAssStyle);
  EXPECT_NE(none.find("\r\nPlayResX: 1920\r\nPlayResY: 1080\r\n"), std::string::npos);
  const Bytes small = exportFileBytes(rows, kAssStyle, {640, 360});
  EXPECT_NE(small.find("\r\nStyle: Default,Microsoft YaHei,18,"), std::string::npos);
  EXPECT_TRUE(portrait.ends_with("\r\nDialogue: 0,0:00:00.00,0:00:01.00,Default,,0,0,0,,a\r\n"));
}

// 3723450000 µs is written as 1:02:03.45, with an unpadded hour. Braces get a backslash so they
// cannot open an override block, and each line break becomes \N. A backslash before a letter or at
// the end gets the inserted character after it, while one before a brace stays and the brace is
// escaped. Commas stay because Text is the last field.
TEST(FormatWriters, AssKeepsTheWordsAsWords) {
  const struct {
    const char* text;
    const char* written;
  } cases[] = {
      {"{\\an8}over the top", "\\{\\an8\\}over the top"},
      {"a\nb\r\nc\rd", "a\\Nb\\Nc\\Nd"},
      {"C:\\new\\Name\\hi", "C:\\\xE2\x81\xA0new\\\xE2\x81\xA0Name\\\xE2\x81\xA0hi"},
      {"\\{x\\}", "\\\\{x\\\\}"},
      {"ends in \\", "ends in \\\xE2\x81\xA0"},
      {"a, b, c", "a, b, c"},
  };
  for (const auto& c : cases) {
    const std::vector<SubtitleRow> rows = {rowAt(3723450000, 3725000000, c.text)};
    EXPECT_EQ(assEvents(rows), "Dialogue: 0,1:02:03.45,1:02:05.00,Default,,0,0,0,," +
                                   std::string(c.written) + "\r\n")
        << c.text;
  }
}

// Only when the timed words, joined, spell the text exactly, each word gets a \k tag of its length
// in centiseconds. A gap before a word becomes an empty syllable, as 20000 µs gives {\k2}, and a
// word overlapping the next is cut at the next's start. Braces are escaped, and the 4000 µs gap
// before {x} writes no syllable. Otherwise the text is written plain.
TEST(FormatWriters, AssKaraokeWhereTheWordsSpellTheText) {
  using Words = std::vector<TimedWord>;
  const struct {
    const char* name;
    const char* text;
    Words words;
    const char* written;
  } cases[] = {
      {"words one after another", "这才", Words{{"这", 0, 100000}, {"才", 100000, 220000}},
       "{\\k10}这{\\k12}才"},
      {"gaps as empty syllables", "这才", Words{{"这", 20000, 100000}, {"才", 140000, 220000}},
       "{\\k2}{\\k8}这{\\k4}{\\k8}才"},
      {"a word that overlaps the next lasts until it", "ab",
       Words{{"a", 0, 300000}, {"b", 100000, 200000}}, "{\\k10}a{\\k10}b"},
      {"spaces and braces in words", "young {x}",
       Words{{"young", 0, 280000}, {" ", 280000, 280000}, {"{x}", 284000, 500000}},
       "{\\k28}young{\\k0} {\\k22}\\{x\\}"},
      {"words that do not spell the text", "young people ",
       Words{{"young", 0, 280000}, {" ", 280000, 280000}, {"people", 284000, 500000}},
       "young people "},
      {"words that spell only a part of it", "这才是", Words{{"这", 0, 100000}}, "这才是"},
  };
  for (const auto& c : cases) {
    std::vector<SubtitleRow> rows = {rowAt(0, 1000000, c.text)};
    rows[0].timedWords = c.words;
    EXPECT_EQ(assEvents(rows), "Dialogue: 0,0:00:00.00,0:00:01.00,Default,,0,0,0,," +
                                   std::string(c.written) + "\r\n")
        << c.name;
  }
}

// SubRip takes the time range text, not start and end, and ignores the canvas and the timed words.
// Plain text writes only the texts, and neither adds a final line break.
TEST(FormatWriters, TxtAndSrtUnchangedByTheRowsOrigins) {
  std::vector<SubtitleRow> rows = {rowAt(0, 1000000, "a"), rowAt(1000000, 2000000, "b")};
  rows[0].timeRange = "00:00:00,000 --> 00:00:01,000";
  rows[1].timeRange = "00:00:01,000 --> 00:00:02,000";
  rows[0].timedWords = {{"a", 0, 1000000}};
  EXPECT_EQ(exportFileBytes(rows, kSubRipStyle, {1080, 1920}),
            kBom +
                "1\r\n00:00:00,000 --> 00:00:01,000\r\na\r\n\r\n"
                "2\r\n00:00:01,000 --> 00:00:02,000\r\nb");
  EXPECT_EQ(exportFileBytes(rows, kPlainTextStyle), kBom + "a\r\nb");
}

// Styles 0 to 5 map to txt, srt, vtt, ass, lrc and json. Any other number, here 6 and -1, falls
// back to srt. The filter opens with the style's own label and pattern.
TEST(FormatWriters, NamesAndSaveAsOffers) {
  const struct {
    int style;
    const char* extension;
    const char* filter;
  } cases[] = {
      {kPlainTextStyle, "txt", "文本文件(*.txt)"},
      {kSubRipStyle, "srt", "字幕文件(*.srt)"},
      {kWebVttStyle, "vtt", "WebVTT 字幕文件(*.vtt)"},
      {kAssStyle, "ass", "ASS 字幕文件(*.ass)"},
      {kLrcStyle, "lrc", "LRC 歌词文件(*.lrc)"},
      {kJsonStyle, "json", "JSON 文件(*.json)"},
      {6, "srt", "字幕文件(*.srt)"},
      {-1, "srt", "字幕文件(*.srt)"},
  };
  for (const auto& c : cases) {
    const SaveAsOffer offer = saveAsOffer("Demo", c.style);
    EXPECT_EQ(offer.defaultExtension, c.extension) << c.style;
    EXPECT_TRUE(offer.filter.starts_with(std::string(c.filter) + "|*." + c.extension + "|"))
        << c.style;
    EXPECT_EQ(offer.fileName, "Demo." + std::string(c.extension)) << c.style;
    EXPECT_EQ(outputExtension(c.style), "." + std::string(c.extension)) << c.style;
  }
}

}  // namespace
}  // namespace talvoren
