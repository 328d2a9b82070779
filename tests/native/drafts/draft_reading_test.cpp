/*
 * Checks how a draft becomes subtitle rows, either from bytes held in memory (readDraftBytes) or
 * from a folder on disk (readDraftFolder). Both fill a JsonDocument the caller owns and return a
 * DraftReading that holds an outcome, the rows and details such as a reason, a parse position, the
 * canvas and a count of replaced bytes. The cases cover encodings, top-level values that are not
 * objects, zero bytes, how text materials pair with segments, time order, time arithmetic, content
 * forms, word timings, the choice between the two draft files, and failures. Some tests pass a
 * hook that the reader calls at each ReadingStep; through it they rewrite the file or throw
 * std::bad_alloc. Helpers from draft_test_support.h pull the texts and time ranges out of a
 * reading.
 */
#include "drafts/draft_reading.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <new>

#include "draft_test_support.h"
#include "file_times_set.h"
#include "json/json_document.h"
#include "platform/system_message.h"
#include "temp_folder.h"

namespace talvoren {
namespace {

using namespace std::string_literals;
using Strings = std::vector<std::string>;

// The range a row gets when it has no segment, or when its times are absent, zero or unusable:
// start and end both at 0, in the hours:minutes:seconds,milliseconds shape that every row's range
// takes.
constexpr char kZero[] = "00:00:00,000 --> 00:00:00,000";

// Uses a fresh document on each call, so no case sees what an earlier one loaded; tests that
// inspect the document afterwards build their own.
DraftReading read(const std::string& json) {
  JsonDocument document;
  return readDraftBytes(json, document);
}

// The fixture's three texts get ranges of 1,500 milliseconds each, and each range starts where the
// one before it ends.
TEST(ReadDraft, WorkedExampleOfThreeSubtitles) {
  JsonDocument document;
  const DraftReading reading = readDraftFolder(test::fixtureDraft("positional-plain"), document);
  EXPECT_EQ(reading.outcome, DraftOutcome::rowsRead);
  EXPECT_EQ(test::timeRanges(reading),
            (Strings{"00:00:00,000 --> 00:00:01,500", "00:00:01,500 --> 00:00:03,000",
                     "00:00:03,000 --> 00:00:04,500"}));
  EXPECT_EQ(test::texts(reading), (Strings{"第一句", "第二句", "第三句"}));
  // Read in one pass without it: the document does not keep a copy of the draft.
  EXPECT_LE(document.arrayCount("materials.texts"), 0);
}

// Times are in microseconds. Start 3,599,000,000 is 3,599 s, or 00:59:59,000, and the duration
// 2,000,000 adds 2 s, so the end at 3,601 s rolls over into the next hour as 01:00:01,000. The
// first track is empty, so the segment stands at position 0 of the second track and pairs with the
// one text by position.
TEST(ReadDraft, EndIsStartPlusDuration) {
  const DraftReading reading = read(R"({"materials":{"texts":[{"content":"x"}]},
      "tracks":[{},{"segments":[{"target_timerange":{"start":3599000000,"duration":2000000}}]}]})");
  ASSERT_EQ(reading.rows.size(), 1u);
  EXPECT_EQ(reading.rows[0].timeRange, "00:59:59,000 --> 01:00:01,000");
}

// Every case ends before any row is made. No bytes, or only zero bytes, gives empty. UTF-16, with
// or without a byte-order mark, gives notUtf8. Blanks, prose, a cut-off text, or a zero byte
// before the JSON gives notJson. Opaque bytes and base64 give looksEncrypted. JSON that parses but
// has no non-empty array under materials.texts of a top-level object gives noSubtitles.
TEST(ReadDraft, DraftsWithoutRows) {
  const struct {
    const char* name;
    std::string bytes;
    DraftOutcome outcome;
  } cases[] = {
      {"empty file", "", DraftOutcome::empty},
      {"only zero bytes", std::string(5000, '\0'), DraftOutcome::empty},
      {"one zero byte", "\0"s, DraftOutcome::empty},
      {"UTF-16 with a byte-order mark, little end first",
       "\xFF\xFE{\0\"\0a\0\"\0:\0""1\0}\0"s, DraftOutcome::notUtf8},
      {"UTF-16 with a byte-order mark, big end first", "\xFE\xFF\0{\0}"s, DraftOutcome::notUtf8},
      {"UTF-16 without a byte-order mark", "{\0\n\0 \0 \0\"\0m\0\"\0:\0[\0]\0}\0"s,
       DraftOutcome::notUtf8},
      {"blanks only", " \r\n", DraftOutcome::notJson},
      {"not JSON", "Hello, this is not a draft.", DraftOutcome::notJson},
      {"truncated JSON", R"({"materials":{"texts":[{"content":"a"},{"con)", DraftOutcome::notJson},
      {"zero byte first", "\0{\"materials\":{\"texts\":[{\"content\":\"a\"}]}}"s,
       DraftOutcome::notJson},
      {"random bytes", "\x93\x11\xC8\x02\xFF\x7F\x00\x81\x15\x9A\xEE\x01\x02\x03\x04\x05"s,
       DraftOutcome::looksEncrypted},
      {"base64 text", std::string(200, 'Q') + "==", DraftOutcome::looksEncrypted},
      {"null", "null", DraftOutcome::noSubtitles},
      {"empty object", "{}", DraftOutcome::noSubtitles},
      {"materials.texts absent", R"({"materials":{"videos":[1]},"tracks":[{},{}]})",
       DraftOutcome::noSubtitles},
      {"materials.texts not an array", R"({"materials":{"texts":{"0":{"content":"a"}}}})",
       DraftOutcome::noSubtitles},
      {"materials.texts a string", R"({"materials":{"texts":"abc"}})", DraftOutcome::noSubtitles},
      {"materials.texts empty", R"({"materials":{"texts":[]}})", DraftOutcome::noSubtitles},
      {"a top-level array", R"([{"materials":{"texts":[{"content":"a"}]}}])",
       DraftOutcome::noSubtitles},
  };
  // Whatever the outcome, none of these drafts may leave a row behind.
  for (const auto& c : cases) {
    JsonDocument document;
    const DraftReading reading = readDraftBytes(c.bytes, document);
    EXPECT_EQ(reading.outcome, c.outcome) << c.name;
    EXPECT_TRUE(reading.rows.empty()) << c.name;
  }
}

// A top-level value that is no object is read as the document's loading reads it, whichever
// reader the bytes would suit: a string's content is read again as the draft.
TEST(ReadDraft, TopLevelValuesThatAreNotObjects) {
  // The whole draft written as one JSON string. The escaped quotes make a string whose content is
  // itself a draft, with one text paired by id to a segment from 0 to 1 s.
  const std::string wrapped =
      R"("{\"materials\":{\"texts\":[{\"id\":\"A\",\"content\":\"a\"}]},)"
      R"(\"tracks\":[{\"segments\":[{\"material_id\":\"A\",)"
      R"(\"target_timerange\":{\"start\":0,\"duration\":1000000}}]}]}")";
  std::string wrappedWithABadByte = wrapped;
  // find returns the position of the backslash before the first escaped quote around a, and +3
  // steps past the backslash, the quote and the letter. The 0xFF byte thus lands inside the
  // content, just after a, which is why the expected text is a followed by U+FFFD.
  wrappedWithABadByte.insert(wrapped.find("\\\"a\\\"") + 3, "\xFF");
  const struct {
    const char* name;
    std::string bytes;
    DraftOutcome outcome;
    Strings texts;
    // Stays false for strings that hold no JSON and for the wrapped draft. It is true for
    // top-level values other than an object, including a string whose content is such a value.
    bool notAnObject = false;
  } cases[] = {
      {"a string that is no JSON inside", R"("{mew<c")", DraftOutcome::notJson, {}},
      {"an empty string", R"("")", DraftOutcome::notJson, {}},
      {"null", "null", DraftOutcome::noSubtitles, {}, true},
      {"null after a byte-order mark and blanks", "\xEF\xBB\xBF \nnull", DraftOutcome::noSubtitles,
       {}, true},
      {"a string holding null", R"("null")", DraftOutcome::noSubtitles, {}, true},
      {"a string holding an array", R"(" [1]")", DraftOutcome::noSubtitles, {}, true},
      {"true", "true", DraftOutcome::noSubtitles, {}, true},
      {"a number", "7", DraftOutcome::noSubtitles, {}, true},
      {"a whole draft wrapped in a string", wrapped, DraftOutcome::rowsRead, {"a"}},
      {"the same with a byte that is not UTF-8", wrappedWithABadByte, DraftOutcome::rowsRead,
       {"a\xEF\xBF\xBD"}},
  };
  // An empty string and a string whose content fails to parse both give notJson. A string holding
  // null or an array gives noSubtitles with notAnObject set, just as a bare null does.
  for (const auto& c : cases) {
    const DraftReading reading = read(c.bytes);
    EXPECT_EQ(reading.outcome, c.outcome) << c.name;
    EXPECT_EQ(test::texts(reading), c.texts) << c.name;
    EXPECT_EQ(reading.notAnObject, c.notAnObject) << c.name;
  }
}

// The draft's text ends at its first zero byte, as the editor's conversion reads it: the JSON
// grammar refuses the byte, so the reader cuts there before either of its ways reads the text.
TEST(ReadDraft, AZeroByteEndsTheDraftsText) {
  // A minimal well-formed draft: text A paired by id with one segment from 0 to 1 s, to which each
  // case below adds or inserts a zero byte.
  const std::string draft =
      R"({"materials":{"texts":[{"id":"A","content":"a"}]},"tracks":[{"segments":[)"
      R"({"material_id":"A","target_timerange":{"start":0,"duration":1000000}}]}]})";
  const struct {
    const char* name;
    std::string bytes;
    DraftOutcome outcome;
    Strings texts;
  } cases[] = {
      {"zero bytes after the draft", draft + std::string(100, '\0'), DraftOutcome::rowsRead, {"a"}},
      {"a zero byte, then other bytes", draft + "\0garbage"s, DraftOutcome::rowsRead, {"a"}},
      {"a zero byte, then a byte that is not UTF-8", draft + "\0\xFF"s, DraftOutcome::rowsRead,
       {"a"}},
      {"a zero byte inside the draft", draft.substr(0, 30) + "\0"s + draft.substr(30),
       DraftOutcome::notJson, {}},
      {"null, then a zero byte", "null\0"s, DraftOutcome::noSubtitles, {}},
  };
  // Anything after the first zero byte, even a byte that is not UTF-8, neither fails the parse nor
  // counts as replaced. A zero byte inside the draft cuts it short before its closing braces, so
  // the rest is notJson.
  for (const auto& c : cases) {
    const DraftReading reading = read(c.bytes);
    EXPECT_EQ(reading.outcome, c.outcome) << c.name;
    EXPECT_EQ(test::texts(reading), c.texts) << c.name;
    EXPECT_EQ(reading.replacedBytes, 0u) << c.name;
  }
}

// The doubled comma stands on the third line, the one that holds texts, so errorLine is 3. Only a
// positive column and a non-empty description are required, not their exact values.
TEST(ReadDraft, NotJsonSaysWhere) {
  const DraftReading reading = read("{\n  \"materials\": {\n    \"texts\": [1, 2,, 3]\n  }\n}");
  EXPECT_EQ(reading.outcome, DraftOutcome::notJson);
  EXPECT_EQ(reading.errorLine, 3);
  EXPECT_GT(reading.errorColumn, 0);
  EXPECT_FALSE(reading.errorDescription.empty());
}

// Six texts pair by position with six segments on the second track. A missing or null start counts
// as 0, and a missing or null duration makes the end equal the start. Sorted by start, the three
// rows at 0 keep material order (materials 0, 1 and 5), then come the two at 1 s and the one at 5
// s. A null content, or a material without one, gives empty text.
TEST(ReadDraft, MissingOrNullFieldsGiveEmptyValues) {
  const DraftReading reading = read(R"({"materials":{"texts":[
      {"content":"no start"},
      {"content":"null start"},
      {"content":"no duration"},
      {"content":null},
      {},
      {"content":"no range"}]},
    "tracks":[{},{"segments":[
      {"target_timerange":{"duration":2000000}},
      {"target_timerange":{"start":null,"duration":2000000}},
      {"target_timerange":{"start":5000000}},
      {"target_timerange":{"start":1000000,"duration":null}},
      {"target_timerange":{"start":1000000,"duration":1000000}},
      {}]}]})");
  EXPECT_EQ(reading.outcome, DraftOutcome::rowsRead);
  // A segment without a start starts at 0, so its row comes first.
  EXPECT_EQ(test::timeRanges(reading),
            (Strings{"00:00:00,000 --> 00:00:02,000", "00:00:00,000 --> 00:00:02,000", kZero,
                     "00:00:01,000 --> 00:00:01,000", "00:00:01,000 --> 00:00:02,000",
                     "00:00:05,000 --> 00:00:05,000"}));
  EXPECT_EQ(test::texts(reading),
            (Strings{"no start", "null start", "no range", "", "", "no duration"}));
}

// A text without a segment at its position on the second track gets kZero; so does a draft with
// one track or none. A segment on the first track never pairs by position.
TEST(ReadDraft, FewerSegmentsThanTextsOrNoSecondTrack) {
  const DraftReading fewer = read(R"({"materials":{"texts":[{"content":"a"},{"content":"b"}]},
      "tracks":[{},{"segments":[{"target_timerange":{"start":1000000,"duration":1000000}}]}]})");
  EXPECT_EQ(test::timeRanges(fewer), (Strings{"00:00:01,000 --> 00:00:02,000", kZero}));
  const DraftReading oneTrack = read(R"({"materials":{"texts":[{"content":"a"}]},
      "tracks":[{"segments":[{"target_timerange":{"start":1000000,"duration":1000000}}]}]})");
  EXPECT_EQ(test::timeRanges(oneTrack), (Strings{kZero}));
  const DraftReading noTracks = read(R"({"materials":{"texts":[{"content":"a"}]}})");
  EXPECT_EQ(test::timeRanges(noTracks), (Strings{kZero}));
}

// Drafts of the editor's newer versions name their material in each segment; older ones only
// put the text segments, in order, on the second track.
TEST(ReadDraft, SegmentsArePairedByMaterialIdOnAnyTrack) {
  // The first segment whose material_id names the material sets its time, on whichever track it
  // lies. A segment naming an absent material pairs with nothing, and ids that are a number or an
  // object never match, even an equal material_id.
  const DraftReading reading = read(R"({"materials":{"texts":[
      {"id":"on-video-track","content":"a"},
      {"id":"later-on-track-3","content":"b"},
      {"id":"twice","content":"c"},
      {"id":7,"content":"a number id"},
      {"id":{},"content":"an object id"}]},
    "tracks":[
      {"segments":[{"material_id":"on-video-track","target_timerange":{"start":7000000,"duration":1000000}}]},
      {"segments":[]},
      {"segments":[{"material_id":"absent-material","target_timerange":{"start":1,"duration":1}},
                   {"material_id":"twice","target_timerange":{"start":20000000,"duration":1000000}}]},
      {"segments":[{"material_id":"later-on-track-3","target_timerange":{"start":9000000,"duration":500000}},
                   {"material_id":"twice","target_timerange":{"start":30000000,"duration":1000000}},
                   {"material_id":7,"target_timerange":{"start":40000000,"duration":1000000}},
                   {"material_id":{},"target_timerange":{"start":50000000,"duration":1000000}}]}]})");
  EXPECT_EQ(test::timeRanges(reading),
            (Strings{"00:00:07,000 --> 00:00:08,000",     // the segment that names it
                     "00:00:09,000 --> 00:00:09,500",     // on a later track
                     "00:00:20,000 --> 00:00:21,000",     // named twice: the first wins
                     kZero,                               // an id that is no string pairs
                     kZero}));                            // with nothing
  EXPECT_EQ(test::texts(reading), (Strings{"a", "b", "c", "a number id", "an object id"}));
}

// A material that no segment names takes segment k of the second track only when that segment
// names no material itself: otherwise it would show the time of something else.
TEST(ReadDraft, TheSecondTracksSegmentOnlyWhenItNamesNoMaterial) {
  // Each case gives one material, one segment and the range expected for the material's row.
  const struct {
    const char* name;
    const char* material;
    const char* segment;
    const char* timeRange;
  } cases[] = {
      {"no id, segment without material_id", R"({"content":"w"})",
       R"({"target_timerange":{"start":2000000,"duration":1000000}})",
       "00:00:02,000 --> 00:00:03,000"},
      {"unnamed id, segment without material_id", R"({"id":"m","content":"w"})",
       R"({"target_timerange":{"start":2000000,"duration":1000000}})",
       "00:00:02,000 --> 00:00:03,000"},
      {"segment with a null material_id", R"({"id":"m","content":"w"})",
       R"({"material_id":null,"target_timerange":{"start":2000000,"duration":1000000}})",
       "00:00:02,000 --> 00:00:03,000"},
      {"segment with an empty material_id", R"({"content":"w"})",
       R"({"material_id":"","target_timerange":{"start":2000000,"duration":1000000}})",
       "00:00:02,000 --> 00:00:03,000"},
      {"segment naming another material", R"({"id":"m","content":"w"})",
       R"({"material_id":"other","target_timerange":{"start":2000000,"duration":1000000}})", kZero},
      {"no id, segment naming an audio material", R"({"content":"w"})",
       R"({"material_id":"audio-1","target_timerange":{"start":2000000,"duration":1000000}})",
       kZero},
      {"a number id, segment without material_id", R"({"id":3,"content":"w"})",
       R"({"target_timerange":{"start":2000000,"duration":1000000}})", kZero},
      {"an object id, segment with an object material_id", R"({"id":{},"content":"w"})",
       R"({"material_id":{},"target_timerange":{"start":2000000,"duration":1000000}})", kZero},
      {"an array id, segment with an array material_id", R"({"id":[],"content":"w"})",
       R"({"material_id":[],"target_timerange":{"start":2000000,"duration":1000000}})", kZero},
      {"a null segment", R"({"content":"w"})", "null", kZero},
      {"a segment that is a number", R"({"content":"w"})", "0", kZero},
      {"no id, segment with a number material_id", R"({"content":"w"})",
       R"({"material_id":5,"target_timerange":{"start":2000000,"duration":1000000}})", kZero},
  };
  // The first track is empty and the second holds the one segment, so pairing by position is the
  // only pairing open to the material.
  for (const auto& c : cases) {
    const DraftReading reading =
        read(std::string(R"({"materials":{"texts":[)") + c.material +
             R"(]},"tracks":[{"segments":[]},{"segments":[)" + c.segment + "]}]}");
    EXPECT_EQ(test::timeRanges(reading), (Strings{c.timeRange})) << c.name;
  }
}

// The editor lists the text materials track by track; the rows follow the timeline.
TEST(ReadDraft, RowsInTimeOrder) {
  // Each case gives a draft and its texts in the expected row order.
  const struct {
    const char* name;
    std::string draft;
    Strings texts;
  } cases[] = {
      {"captions spread over three tracks",
       R"({"materials":{"texts":[{"id":"a","content":"每年春节"},{"id":"b","content":"去年呢"},
           {"id":"c","content":"她公婆"},{"id":"d","content":"回老家"}]},
         "tracks":[{"type":"text","segments":[
             {"material_id":"a","target_timerange":{"start":0,"duration":1000000}},
             {"material_id":"b","target_timerange":{"start":5000000,"duration":1000000}}]},
           {"type":"text","segments":[
             {"material_id":"c","target_timerange":{"start":1000000,"duration":1000000}}]},
           {"type":"text","segments":[
             {"material_id":"d","target_timerange":{"start":3000000,"duration":1000000}}]}]})",
       {"每年春节", "她公婆", "回老家", "去年呢"}},
      {"a translation on a second track, each line next to its translation",
       R"({"materials":{"texts":[{"id":"z1","content":"你好"},{"id":"z2","content":"再见"},
           {"id":"e1","content":"Hello"},{"id":"e2","content":"Goodbye"}]},
         "tracks":[{"segments":[
             {"material_id":"z1","target_timerange":{"start":0,"duration":2000000}},
             {"material_id":"z2","target_timerange":{"start":2000000,"duration":2000000}}]},
           {"segments":[
             {"material_id":"e1","target_timerange":{"start":0,"duration":2000000}},
             {"material_id":"e2","target_timerange":{"start":2000000,"duration":2000000}}]}]})",
       {"你好", "Hello", "再见", "Goodbye"}},
      {"equal starts keep the material order",
       R"({"materials":{"texts":[{"id":"x","content":"x"},{"id":"y","content":"y"},
           {"id":"w","content":"w"}]},
         "tracks":[{"segments":[{"material_id":"w","target_timerange":{"start":1,"duration":1}}]},
           {"segments":[{"material_id":"y","target_timerange":{"start":9,"duration":1}},
             {"material_id":"x","target_timerange":{"start":9,"duration":1}}]}]})",
       {"w", "x", "y"}},
      {"rows without a segment come last, in material order",
       R"({"materials":{"texts":[{"id":"n1","content":"n1"},{"id":"t","content":"t"},
           {"id":"n2","content":"n2"}]},
         "tracks":[{"segments":[{"material_id":"t","target_timerange":{"start":60000000,"duration":1}}]},
           {"segments":[{"material_id":"v0"},{"material_id":"v1"},{"material_id":"v2"}]}]})",
       {"t", "n1", "n2"}},
      {"a negative start counts as 0",
       R"({"materials":{"texts":[{"id":"a","content":"a"},{"id":"b","content":"b"}]},
         "tracks":[{"segments":[{"material_id":"a","target_timerange":{"start":1,"duration":1}},
             {"material_id":"b","target_timerange":{"start":-5000000,"duration":1}}]}]})",
       {"b", "a"}},
      {"a segment that is null is no segment at 0",
       R"({"materials":{"texts":[{"content":"a"},{"content":"b"}]},
         "tracks":[{},{"segments":[{"target_timerange":{"start":5000000,"duration":1}},null]}]})",
       {"a", "b"}},
      {"ids that are objects pair with no segment, nor with each other",
       R"({"materials":{"texts":[{"id":"s","content":"s"},{"id":{},"content":"x"},
           {"id":{},"content":"y"}]},
         "tracks":[{"segments":[{"material_id":{},"target_timerange":{"start":0,"duration":1}},
             {"material_id":"s","target_timerange":{"start":7,"duration":1}}]}]})",
       {"s", "x", "y"}},
  };
  // In the first case, starts of 0, 1, 3 and 5 s give a, c, d, b across three tracks. Rows without
  // a segment follow all timed rows in material order, even when a timed row starts at 60 s. A
  // null segment pairs with nothing, and a negative start sorts as 0.
  for (const auto& c : cases) {
    const DraftReading reading = read(c.draft);
    EXPECT_EQ(reading.outcome, DraftOutcome::rowsRead) << c.name;
    EXPECT_EQ(test::texts(reading), c.texts) << c.name;
  }
}

// A draft of many subtitles has its rows made in two halves: each row still gets its own.
TEST(ReadDraft, ManySubtitlesEachWithItsOwnRow) {
  // With duration 0 every row's range is its start twice.
  constexpr int kCount = 6000;
  const auto words = [](int k) { return "字幕 " + std::to_string(k); };
  // The content forms take turns: rich text JSON, then bracketed markup, then plain text, and each
  // must come out as the same words(k).
  const auto content = [&](int k) {
    switch (k % 3) {
      case 0:
        return R"({"text":")" + words(k) + R"(","styles":[{"range":[0,4]}]})";
      case 1:
        return "<size=15>[" + words(k) + "]</size>";
      default:
        return words(k);
    }
  };
  // The materials and segments are built as JSON text, each content quoted by test::quoted so that
  // its quotes and markup survive as a string value.
  std::string texts, segments;
  for (int k = 0; k < kCount; ++k) {
    const std::string id = "m" + std::to_string(k);
    texts += (k ? "," : "") + R"({"id":")"s + id + R"(","content":)" + test::quoted(content(k)) + "}";
    // Later materials start earlier: the rows come in reverse material order.
    segments += (k ? "," : "") + R"({"material_id":")"s + id +
                R"(","target_timerange":{"start":)" + std::to_string((kCount - k) * INT64_C(1000000)) +
                R"(,"duration":0}})";
  }
  // All segments lie on the single track and name their materials, so every row pairs by id.
  const DraftReading reading = read(R"({"materials":{"texts":[)" + texts +
                                    R"(]},"tracks":[{"segments":[)" + segments + "]}]}");
  ASSERT_EQ(reading.rows.size(), std::size_t{kCount});
  // Material k starts at (6000 − k) s, so row r holds material 5999 − r at r + 1 seconds. Row 0
  // holds material 5999 at 00:00:01,000, and row 5999 holds material 0 at 6,000 s, which prints as
  // 01:40:00,000.
  for (int row = 0; row < kCount; ++row) {
    ASSERT_EQ(reading.rows[row].text, words(kCount - 1 - row)) << "row " << row;
    const int second = row + 1;
    char start[48];
    // Hours are second / 3600, minutes second / 60 % 60 and seconds second % 60; for 6,000 s that
    // gives 1, 100 % 60 = 40 and 0.
    std::snprintf(start, sizeof start, "%02d:%02d:%02d,000", second / 3600, second / 60 % 60,
                  second % 60);
    ASSERT_EQ(reading.rows[row].timeRange, start + " --> "s + start) << "row " << row;
  }
}

// Every real draft has whole non-negative times; anything else still gives a time range of the
// usual shape.
TEST(ReadDraft, TimesAreReadAsNumbers) {
  // Each case gives a target_timerange object and the range expected for the one row.
  const struct {
    const char* name;
    const char* range;
    const char* timeRange;
  } cases[] = {
      {"whole numbers", R"({"start":1500000,"duration":1500000})", "00:00:01,500 --> 00:00:03,000"},
      {"fractions cut to whole microseconds", R"({"start":1500000.5,"duration":999.9})",
       "00:00:01,500 --> 00:00:01,500"},
      {"each cut before they are added", R"({"start":1999.5,"duration":999.5})",
       "00:00:00,001 --> 00:00:00,002"},
      {"exponent", R"({"start":1e7,"duration":2.5e6})", "00:00:10,000 --> 00:00:12,500"},
      {"negative start", R"({"start":-1000000,"duration":2000000})",
       "00:00:00,000 --> 00:00:02,000"},
      {"negative duration", R"({"start":5000000,"duration":-1000000})",
       "00:00:05,000 --> 00:00:05,000"},
      {"minus zero", R"({"start":-0.0,"duration":-0.5})", kZero},
      {"past the largest number", R"({"start":1e400,"duration":1e400})", kZero},
      {"past the latest timestamp", R"({"start":1e300,"duration":1})",
       "596523:14:07,999 --> 596523:14:07,999"},
      {"an end past 10^13 microseconds", R"({"start":9999999000000,"duration":2000000})",
       "2777:46:39,000 --> 2777:46:41,000"},
      {"a hundred thousand hours", R"({"start":360000000000000,"duration":1})",
       "100000:00:00,000 --> 100000:00:00,000"},
      {"start as a text of digits", R"({"start":"2000000","duration":"1000000"})",
       "00:00:02,000 --> 00:00:03,000"},
      {"start as words", R"({"start":"abc","duration":1000000})", "00:00:00,000 --> 00:00:01,000"},
      {"start true", R"({"start":true,"duration":1000000})", "00:00:00,000 --> 00:00:01,000"},
      {"start an array", R"({"start":[3000000],"duration":1000000})",
       "00:00:00,000 --> 00:00:01,000"},
      {"start an object", R"({"start":{},"duration":1000000})", "00:00:00,000 --> 00:00:01,000"},
  };
  // The first track is empty and the second holds the one segment, so the single text always pairs
  // with it by position.
  for (const auto& c : cases) {
    const DraftReading reading =
        read(std::string(R"({"materials":{"texts":[{"content":"a"}]},"tracks":[{},{"segments":[)"
                         R"({"target_timerange":)") +
             c.range + "}]}]}");
    EXPECT_EQ(test::timeRanges(reading), (Strings{c.timeRange})) << c.name;
  }
}

// Text tracks are counted among the tracks of type "text" only; a text without a segment, or
// with one on another kind of track, has none. Both readers give the same: the first reads the
// text in one pass, the second (a text with an id that is a number) through the document.
TEST(ReadDraft, RowsKnowTheirTextTrackKindAndTimes) {
  // The expected rows hold the same values for both runs of the loop.
  for (const std::string odd : {"\"odd\"", "5"}) {
    const DraftReading reading = read(
        R"({"materials":{"texts":[{"id":"A","type":"subtitle","content":"a"},)"
        R"({"id":"B","type":"text","content":"b"},{"id":"C","content":"c"},)"
        R"({"id":"D","type":"subtitle","content":"d"},{"id":)" +
        odd +
        R"(,"content":"e"}]},)"
        R"("tracks":[{"type":"video","segments":[{"material_id":"C","target_timerange":{"start":7}}]},)"
        R"({"type":"text","segments":[{"material_id":"B","target_timerange":{"start":3,"duration":2}}]},)"
        R"({"type":"audio","segments":[]},)"
        R"({"type":"text","segments":[{"material_id":"A","target_timerange":{"start":1,"duration":1.9}}]}]})");
    // Five rows in time order: A at 1 µs and B at 3 µs from text tracks, C at 7 µs from the video
    // track, then D and e with no segment.
    ASSERT_EQ(test::texts(reading), (Strings{"a", "b", "c", "d", "e"})) << odd;
    const struct {
      int track;
      RowKind kind;
      int64_t start, end;
    } expected[] = {{2, RowKind::caption, 1, 2},
                    {1, RowKind::text, 3, 5},
                    {0, RowKind::text, 7, 7},
                    {0, RowKind::caption, 0, 0},
                    {0, RowKind::text, 0, 0}};
    for (std::size_t k = 0; k < 5; ++k) {
      EXPECT_EQ(reading.rows[k].track, expected[k].track) << odd << " " << k;
      EXPECT_EQ(reading.rows[k].kind, expected[k].kind) << odd << " " << k;
      EXPECT_EQ(reading.rows[k].start, expected[k].start) << odd << " " << k;
      EXPECT_EQ(reading.rows[k].end, expected[k].end) << odd << " " << k;
    }
    // No canvas_config in this draft leaves the canvas width at 0.
    EXPECT_EQ(reading.canvas.width, 0);
  }
}

// Both sides must be positive sizes for the canvas to be taken: a fraction is cut to whole pixels,
// while a missing side, zero, a negative or 1e9 leaves both at 0. Digit strings count as sizes.
TEST(ReadDraft, CanvasOnlyWhereBothSidesAreSizes) {
  const struct {
    const char* canvas;
    int width, height;
  } cases[] = {
      {R"({"width":1080,"height":1920})", 1080, 1920},
      {R"({"width":1920.7,"height":1080})", 1920, 1080},
      {R"({"width":1920})", 0, 0},
      {R"({"width":0,"height":1080})", 0, 0},
      {R"({"width":-1920,"height":1080})", 0, 0},
      {R"({"width":1e9,"height":1080})", 0, 0},
      {R"({"width":"1280","height":"720"})", 1280, 720},  // through the document: a number text
      {"null", 0, 0},
  };
  for (const auto& c : cases) {
    const DraftReading reading = read(R"({"canvas_config":)" + std::string(c.canvas) +
                                      R"(,"materials":{"texts":[{"content":"a"}]}})");
    EXPECT_EQ(reading.canvas.width, c.width) << c.canvas;
    EXPECT_EQ(reading.canvas.height, c.height) << c.canvas;
  }
}

// Word timings are placed in their row only when every word fits, in order.
TEST(ReadDraft, TimedWordsPlacedOnlyWhereEveryWordFits) {
  // One subtitle material with the given words, paired with a segment that starts at 5 s and lasts
  // duration microseconds.
  const auto draft = [](const std::string& words, int duration) {
    return R"({"materials":{"texts":[{"id":"A","type":"subtitle","content":"ab","words":)" + words +
           R"(}]},"tracks":[{"type":"text","segments":[{"material_id":"A",)" +
           R"("target_timerange":{"start":5000000,"duration":)" + std::to_string(duration) +
           "}}]}]}";
  };
  using Words = std::vector<TimedWord>;
  const struct {
    const char* name;
    std::string words;
    int duration;
    Words placed;
  } cases[] = {
      {"list, from the row's start",
       R"([{"text":"a","start_time":0,"end_time":100},{"text":"b","start_time":140,"end_time":300}])",
       300000, Words{{"a", 0, 100000}, {"b", 140000, 300000}}},
      {"list, the last word past the end by less than a millisecond",
       R"([{"text":"a","start_time":0,"end_time":2367}])", 2366666, Words{{"a", 0, 2366666}}},
      {"list, the last word past the end", R"([{"text":"a","start_time":0,"end_time":301}])",
       300000, Words{}},
      {"list, a word before the row", R"([{"text":"a","start_time":-1,"end_time":100}])", 300000,
       Words{}},
      {"list, out of order",
       R"([{"text":"a","start_time":50,"end_time":100},{"text":"b","start_time":40,"end_time":60}])",
       300000, Words{}},
      {"list, a word that ends before it starts", R"([{"text":"a","start_time":50,"end_time":40}])",
       300000, Words{}},
      {"arrays, the first word at the row's start",
       R"({"text":["a","b"],"start_time":[336060,336340],"end_time":[336340,336500]})", 440000,
       Words{{"a", 0, 280000}, {"b", 280000, 440000}}},
      {"arrays, longer than the row",
       R"({"text":["a","b"],"start_time":[336060,336340],"end_time":[336340,336500]})", 439000,
       Words{}},
      {"no words", R"({"text":[],"start_time":[],"end_time":[]})", 300000, Words{}},
  };
  // Exactly one row per case, whose timedWords must equal the placed list, empty when any word
  // fails.
  for (const auto& c : cases) {
    const DraftReading reading = read(draft(c.words, c.duration));
    ASSERT_EQ(reading.rows.size(), 1u) << c.name;
    EXPECT_EQ(reading.rows[0].timedWords, c.placed) << c.name;
  }
}

// Markup loses its tags and the outermost pair of square brackets around the text, but a tag left
// unclosed, or a tag like <b>, stays as written. Rich text JSON gives its text member, and JSON
// without a string text, or JSON that fails to parse, stays whole as the content.
TEST(ReadDraft, ContentForms) {
  const struct {
    const char* name;
    std::string content;
    std::string text;
  } cases[] = {
      {"markup with font, color and size",
       R"(<font id="" path="C:/f.ttf"><color=(1.000000, 1.000000, 1.000000, 1.000000)><size=15.000000>[这才是生活]</size></color></font>)",
       "这才是生活"},
      {"markup with useLetterColor",
       R"(<useLetterColor><size=15><color=(0,0,0,1)><font id="" path="C:/en.ttf">[13:00]</font></color></size></useLetterColor>)",
       "13:00"},
      {"markup without brackets", R"(<font id="" face="">这个四十岁的老太要离二婚</font>)",
       "这个四十岁的老太要离二婚"},
      {"markup keeps inner brackets", "<size=15>[a] and [b]</size>", "a] and [b"},
      {"markup with empty brackets", "<size=15>[]</size>", ""},
      {"markup with an unclosed tag", "<size=15>[x] <i", "<size=15>[x] <i"},
      {"markup with an unclosed tag inside", "<size=15>[x] <i</size>", "[x] <i"},
      {"markup with a stray closing bracket", "<size=15>a > b</size>", "a > b"},
      {"a tag of the user's own", "<b>a > b</b>", "<b>a > b</b>"},
      {"rich text, text first", R"({"text":"young people ","styles":[{"range":[0,13]}]})",
       "young people "},
      {"rich text, styles first, spaced",
       R"({"styles": [{"range": [0, 14]}], "text": "  @Linh\nreview 😀"})", "  @Linh\nreview 😀"},
      {"rich text with escapes", R"({"text":"\"Đúng vậy\"\t\u3000!"})", "\"Đúng vậy\"\t\u3000!"},
      {"JSON whose text is not a string", R"({"text":5,"styles":[]})", R"({"text":5,"styles":[]})"},
      {"JSON without text", R"({"styles":[]})", R"({"styles":[]})"},
      {"JSON that does not parse", R"({"text":"a",})", R"({"text":"a",})"},
      {"text that starts with a brace", "{笑} 哈哈", "{笑} 哈哈"},
      {"text that starts with <", "<3 you", "<3 you"},
      {"plain text", "第一句", "第一句"},
      {"plain text in brackets", "[旁白]", "[旁白]"},
      {"empty", "", ""},
  };
  for (const auto& c : cases) {
    const DraftReading reading =
        read(R"({"materials":{"texts":[{"content":)" + test::quoted(c.content) + "}]}}");
    ASSERT_EQ(reading.rows.size(), 1u) << c.name;
    EXPECT_EQ(reading.rows[0].text, c.text) << c.name;
  }
}

// The stray continuation byte becomes one U+FFFD (EF BF BD), and the well-formed emoji after it is
// kept.
TEST(ReadDraft, MalformedUtf8ReadsAsReplacementCharacters) {
  const DraftReading reading = read("{\"materials\":{\"texts\":[{\"content\":\"a\x80z 😀\"}]}}");
  ASSERT_EQ(reading.rows.size(), 1u);
  EXPECT_EQ(reading.rows[0].text, "a\xEF\xBF\xBDz 😀");
}

// A text in another encoding is said to be so; a UTF-8 text with a few broken bytes reads as
// before, each broken part a replacement character.
TEST(ReadDraft, TextInAnotherEncoding) {
  // A draft whose one content is the given bytes, placed raw between quotes.
  const auto draft = [](const std::string& content) {
    return R"({"materials":{"texts":[{"content":")" + content + R"("}]}})";
  };
  const struct {
    const char* name;
    std::string bytes;
    DraftOutcome outcome;
  } cases[] = {
      {"Latin-1", draft("Caf\xE9 cr\xE8me, d\xE9j\xE0 vu"), DraftOutcome::notUtf8},
      {"GBK", draft("\xC4\xE3\xBA\xC3\xCA\xC0\xBD\xE7"), DraftOutcome::notUtf8},
      {"GBK among a few UTF-8 characters", draft("\xC4\xE3\xBA\xC3\xCA\xC0\xBD\xE7 \xE4\xBD\xA0"),
       DraftOutcome::notUtf8},
      {"UTF-8 with three broken bytes", draft("a\xFF b\x80 c\xC3"), DraftOutcome::rowsRead},
      {"UTF-8 with more broken bytes than a few, fewer than its characters",
       draft("\xE4\xBD\xA0\xE5\xA5\xBD\xE4\xB8\x96\xE7\x95\x8C\xE4\xBD\xA0\xFF\xFF\xFF\xFF"),
       DraftOutcome::rowsRead},
  };
  // A content in another encoding gives notUtf8 with no rows, while UTF-8 with stray bytes still
  // gives rows.
  for (const auto& c : cases) {
    JsonDocument document;
    const DraftReading reading = readDraftBytes(c.bytes, document);
    EXPECT_EQ(reading.outcome, c.outcome) << c.name;
    EXPECT_EQ(reading.rows.empty(), c.outcome != DraftOutcome::rowsRead) << c.name;
  }
}

// Each byte read past as U+FFFD is counted, wherever it stands, so that the front ends can say
// so; a well-formed draft counts none, whichever of the two readers reads it.
TEST(ReadDraft, BytesThatAreNotUtf8AreCounted) {
  // before is put ahead of materials, so that stray bytes can stand in a member that no row uses.
  const auto draft = [](const std::string& content, const std::string& before = {}) {
    return "{" + before + R"("materials":{"texts":[{"content":")" + content + R"("}]}})";
  };
  // A whole draft inside a string, with two stray bytes in its content; they are counted too.
  const std::string wrapped = R"("{\"materials\":{\"texts\":[{\"content\":\"a)"
                              "\xFF\xFE"
                              R"(\"}]}}")";
  const struct {
    const char* name;
    std::string bytes;
    std::size_t replaced;
  } cases[] = {
      {"UTF-8, read in one pass", draft("你好 😀"), 0},
      {"UTF-8, read through the document",
       R"({"materials":{"texts":[{"content":"a","type":1}]},"tracks":{}})", 0},
      {"three stray bytes", draft("a\xFF b\x80 c\xC3"), 3},
      {"a GBK character among UTF-8", draft("\xE4\xBD\xA0\xC4\xE3"), 2},
      {"a character cut short: its two bytes", draft("a\xE4\xBD z"), 2},
      {"in a member the reader passes over", draft("a", "\"note\":\"\xFF\xFF\","), 2},
      {"in a member's name", draft("a", "\"\xFF\":1,"), 1},
      {"in a draft wrapped in a string", wrapped, 2},
      {"in a draft without subtitles", "{\"x\":\"\xFF\"}", 1},
  };
  // Each case must read without failing; only the count of replaced bytes differs between them.
  for (const auto& c : cases) {
    const DraftReading reading = read(c.bytes);
    EXPECT_TRUE(reading.outcome == DraftOutcome::rowsRead ||
                reading.outcome == DraftOutcome::noSubtitles)
        << c.name;
    EXPECT_EQ(reading.replacedBytes, c.replaced) << c.name;
  }
}

// Each fixture folder holds a draft in one of the layouts the fixture names. Its rows must come in
// time order, with markup and rich text reduced to their words.
TEST(ReadDraftFolder, StructuresOfTheEditorsDrafts) {
  const struct {
    const char* fixture;
    Strings timeRanges;
    Strings texts;
  } cases[] = {
      {"markup-font-color-size",
       {"00:00:00,100 --> 00:00:01,966", "00:00:01,966 --> 00:00:04,966"},
       {"这才是生活", "默认文本"}},
      {"markup-letter-color-track6", {"00:00:32,500 --> 00:00:34,233"}, {"13:00"}},
      {"markup-font-face-track2",
       {"00:00:00,000 --> 00:00:01,877", "00:07:23,541 --> 00:07:30,432",
        "00:14:31,530 --> 00:14:42,000"},
       {"这个四十岁的老太要离二婚", "老大杨继业和老二杨袖娥是龙凤胎 老三杨袖芳", "你去嫁呗"}},
      {"richtext-empty-video-track",
       {"00:00:00,000 --> 00:00:04,500", "00:01:40,700 --> 00:01:49,400"},
       {"庆历四年春，滕子京谪守巴陵郡。", "  两行字\n第二行 "}},
      {"richtext-styles-first-text-tracks",
       {"00:00:00,000 --> 00:05:34,166", "00:00:01,000 --> 00:00:03,400",
        "00:02:59,600 --> 00:03:02,966", "00:05:15,966 --> 00:05:18,366"},
       {"标题 😀", "Xin chào các bạn", "\u3000第二句\nمرحبا", "Teşekkürler"}},
      {"text-tracks-5-and-6",
       {"00:00:00,133 --> 00:00:01,400", "00:00:56,766 --> 00:01:02,300"},
       {"TAITETAI", " Coral castles, shells to see"}},
  };
  for (const auto& c : cases) {
    JsonDocument document;
    const DraftReading reading = readDraftFolder(test::fixtureDraft(c.fixture), document);
    EXPECT_EQ(reading.outcome, DraftOutcome::rowsRead) << c.fixture;
    EXPECT_EQ(test::timeRanges(reading), c.timeRanges) << c.fixture;
    EXPECT_EQ(test::texts(reading), c.texts) << c.fixture;
  }
}

// A missing folder, or a folder without the file, gives noFile; a folder standing in the file's
// place gives unreadable. The folder named with CJK characters and an emoji shows that such paths
// open.
TEST(ReadDraftFolder, FoldersWithoutADraft) {
  test::TempFolder folder;
  folder.makeFolder("no draft file");
  folder.makeFolder("folder in its place/draft_content.json");
  folder.writeFile("empty/draft_content.json", "");
  folder.writeFile("草稿 😀/draft_content.json", R"({"materials":{"texts":[]}})");
  const struct {
    const char* name;
    DraftOutcome outcome;
  } cases[] = {
      {"missing folder", DraftOutcome::noFile},
      {"no draft file", DraftOutcome::noFile},
      {"folder in its place", DraftOutcome::unreadable},
      {"empty", DraftOutcome::empty},
      {"草稿 😀", DraftOutcome::noSubtitles},
  };
  for (const auto& c : cases) {
    JsonDocument document;
    // The document is loaded with a draft first, so that each case shows it is cleared even when
    // no draft is read.
    document.load(R"({"materials":{"texts":[1]}})");
    const DraftReading reading = readDraftFolder(folder.text() + c.name, document);
    EXPECT_EQ(reading.outcome, c.outcome) << c.name;
    EXPECT_TRUE(reading.rows.empty()) << c.name;
    EXPECT_EQ(document.arrayCount("materials.texts"), 0) << c.name << ": the old draft is gone";
  }
}

// A folder in the file's place cannot be read as a file; the reason must not be empty.
TEST(ReadDraftFolder, AnUnreadableFileSaysWhy) {
  test::TempFolder folder;
  folder.makeFolder("draft/draft_content.json");
  JsonDocument document;
  const DraftReading reading = readDraftFolder(folder.text() + "draft", document);
  EXPECT_EQ(reading.outcome, DraftOutcome::unreadable);
  EXPECT_FALSE(reading.reason.empty()) << "the system's words for a folder in the file's place";
}

// The editor on macOS and the international edition's newer versions write draft_info.json; of a
// folder with both, the one written last is the draft, and draft_content.json at equal times.
TEST(ReadDraftFolder, DraftInfoWhenThereIsNoDraftContentOrItIsNewer) {
  const std::string content = R"({"materials":{"texts":[{"content":"from content"}]}})";
  const std::string info = R"({"materials":{"texts":[{"content":"from info"}]}})";
  test::TempFolder folder;
  folder.writeFile("info only/draft_info.json", info);
  folder.writeFile("both/draft_content.json", content);
  folder.writeFile("both/draft_info.json", info);
  folder.writeFile("broken content/draft_content.json", "{");
  folder.writeFile("broken content/draft_info.json", info);
  folder.makeFolder("content a folder/draft_content.json");
  folder.writeFile("content a folder/draft_info.json", info);
  folder.writeFile("broken info/draft_info.json", "[1,");
  folder.writeFile("empty info/draft_info.json", "");
  folder.writeFile("newer info/draft_content.json", content);
  folder.writeFile("newer info/draft_info.json", info);
  folder.writeFile("newer broken info/draft_content.json", content);
  folder.writeFile("newer broken info/draft_info.json", "[1,");
  // A fixed time given to both files of a folder, so that their times compare equal.
  constexpr int64_t kTime = 1'780'000'000;
  // At equal times draft_content.json is chosen even when it is broken or is a folder, and its
  // failure is the outcome rather than a fallback to draft_info.json.
  for (const char* both : {"both", "broken content", "content a folder"}) {
    for (const char* file : {kDraftFileName, kDraftInfoFileName})
      ASSERT_TRUE(test::setLastWrite(folder.path() / both / file, kTime));
  }
  // draft_info.json is set one unit later, so it is the newer file and is chosen even when it
  // fails to parse.
  for (const char* newer : {"newer info", "newer broken info"}) {
    ASSERT_TRUE(test::setLastWrite(folder.path() / newer / kDraftFileName, kTime));
    ASSERT_TRUE(test::setLastWrite(folder.path() / newer / kDraftInfoFileName, kTime + 1));
  }
  const struct {
    const char* name;
    DraftOutcome outcome;
    Strings texts;
    const char* fileRead;  // named in every message about the draft
  } cases[] = {
      {"info only", DraftOutcome::rowsRead, {"from info"}, kDraftInfoFileName},
      {"both", DraftOutcome::rowsRead, {"from content"}, kDraftFileName},
      {"broken content", DraftOutcome::notJson, {}, kDraftFileName},
      {"content a folder", DraftOutcome::unreadable, {}, kDraftFileName},
      {"broken info", DraftOutcome::notJson, {}, kDraftInfoFileName},
      {"empty info", DraftOutcome::empty, {}, kDraftInfoFileName},
      {"newer info", DraftOutcome::rowsRead, {"from info"}, kDraftInfoFileName},
      {"newer broken info", DraftOutcome::notJson, {}, kDraftInfoFileName},
  };
  // fileName must name the file that was chosen, whether or not reading it succeeded.
  for (const auto& c : cases) {
    JsonDocument document;
    const DraftReading reading = readDraftFolder(folder.text() + c.name, document);
    EXPECT_EQ(reading.outcome, c.outcome) << c.name;
    EXPECT_EQ(test::texts(reading), c.texts) << c.name;
    EXPECT_EQ(reading.fileName, c.fileRead) << c.name;
  }
}

// A draft file larger than the document can load is refused before it is read: the sparse files
// here take no room on the disk, and reading one whole would take gigabytes of memory.
TEST(ReadDraftFolder, AFileTooLargeToLoadIsNotRead) {
  // Each pass makes one file a single byte past kLargestJsonText.
  test::TempFolder folder;
  for (const char* file : {"draft_content.json", "draft_info.json"}) {
    const auto path = folder.writeFile(std::string("huge/") + file, "{");
    // resize_file extends the one-byte file without writing, so the file takes almost no disk
    // space.
    std::filesystem::resize_file(path, kLargestJsonText + 1);
    JsonDocument document;
    document.load(R"({"materials":{"texts":[1]}})");
    const DraftReading reading = readDraftFolder(folder.text() + "huge", document);
    EXPECT_EQ(reading.outcome, DraftOutcome::unreadable) << file;
    // tooLargeSize reports the size that was refused, so that it can be shown.
    EXPECT_EQ(reading.tooLargeSize, kLargestJsonText + 1) << file;
    EXPECT_EQ(document.arrayCount("materials.texts"), 0) << file << ": the old draft is gone";
    // Removed so that the next pass finds draft_info.json on its own.
    std::filesystem::remove(path);
  }
}

// Running out of memory anywhere from the file to the rows ends as unreadable, with the
// document holding no draft, instead of an exception that would end the program.
TEST(ReadDraftFolder, RunningOutOfMemoryAtAnyStep) {
  // Each step in turn throws std::bad_alloc from the hook, and every step must end the same way.
  for (const ReadingStep step : {ReadingStep::fileRead, ReadingStep::textLoaded,
                                 ReadingStep::factsTaken, ReadingStep::rowsMade}) {
    JsonDocument document;
    const DraftReading reading =
        readDraftFolder(test::fixtureDraft("positional-plain"), document, [step](ReadingStep at) {
          if (at == step) throw std::bad_alloc();
        });
    EXPECT_EQ(reading.outcome, DraftOutcome::unreadable) << static_cast<int>(step);
    EXPECT_TRUE(reading.rows.empty()) << static_cast<int>(step);
    EXPECT_EQ(reading.reason, outOfMemoryMessage()) << static_cast<int>(step);
    EXPECT_EQ(document.arrayCount("materials.texts"), 0) << static_cast<int>(step);
  }
}

// The bytes path has no file to open, so the hook throws once the text is loaded and facts are
// taken.
TEST(ReadDraft, RunningOutOfMemoryFromBytes) {
  JsonDocument document;
  const DraftReading reading =
      readDraftBytes(R"({"materials":{"texts":[{"content":"a"}]}})", document, [](ReadingStep at) {
        if (at == ReadingStep::factsTaken) throw std::bad_alloc();
      });
  EXPECT_EQ(reading.outcome, DraftOutcome::unreadable);
  EXPECT_EQ(reading.reason, outOfMemoryMessage());
}

// The demo drafts that `make run` opens must show their words.
TEST(ReadDraftFolder, ExampleDrafts) {
  // The demo drafts lie two folders above the fixtures folder, under examples/drafts.
  const std::filesystem::path examples =
      std::filesystem::path(TALVOREN_FIXTURES_DIR) / ".." / ".." / "examples" / "drafts";
  const struct {
    const char* name;
    Strings texts;
  } cases[] = {
      {"周末爬山",
       {"周末一早，我们出发去爬山。", "山脚下的空气特别清新 🌿", "  半山腰歇一歇，\n喝口水再走。",
        "终于到山顶啦！", "下次见 👋"}},
      {"做一碗面", {"先把水烧开", "面条下锅，煮三分钟", "加一把青菜和一个鸡蛋", "出锅前撒点葱花"}},
      {"旧版草稿", {"大家好，欢迎收看。", "今天我们聊聊读书。", "谢谢观看！"}},
  };
  for (const auto& c : cases) {
    JsonDocument document;
    // The name goes through std::u8string so that std::filesystem::path takes it as UTF-8 on every
    // platform; TempFolder::utf8 then turns the path back into UTF-8 text for readDraftFolder.
    const DraftReading reading = readDraftFolder(
        test::TempFolder::utf8(
            examples / std::filesystem::path(std::u8string(c.name, c.name + std::strlen(c.name)))),
        document);
    EXPECT_EQ(test::texts(reading), c.texts) << c.name;
  }
}

}  // namespace
}  // namespace talvoren
