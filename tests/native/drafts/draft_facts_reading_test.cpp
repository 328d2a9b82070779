/*
 * Checks that draftFactsOfBytes, a one-pass reader of raw draft bytes, either declines a text or
 * yields exactly the DraftFacts that come from loading it into a JsonDocument and calling
 * draftFactsOfTree. The equality operators and the stream printer let gtest compare whole
 * DraftFacts values and show them on failure. The cases cover the JSON grammar's edges, repeated
 * members (the last counts), values of unexpected kinds, lists of alike objects, backslash runs at
 * every offset of a long string, drafts past three mebibytes, and every draft of a shared corpus.
 */
#include "drafts/draft_facts_reading.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "corpus.h"
#include "json/json_document.h"
#include "json/json_view.h"
#include "platform/file_bytes.h"

namespace talvoren {

// Declared in namespace talvoren so that argument-dependent lookup finds them from EXPECT_EQ. Each
// compares the fields it names, and the DraftFacts one relies on the nested ones through the
// vector comparisons.
bool operator==(const TimedWordFacts& a, const TimedWordFacts& b) {
  return a.text == b.text && a.start == b.start && a.end == b.end;
}
bool operator==(const TextMaterialFacts& a, const TextMaterialFacts& b) {
  return a.id == b.id && a.idOfOtherKind == b.idOfOtherKind && a.words == b.words &&
         a.type == b.type && a.timedForm == b.timedForm && a.timedWords == b.timedWords;
}
bool operator==(const SegmentFacts& a, const SegmentFacts& b) {
  return a.isSegment == b.isSegment && a.namesMaterial == b.namesMaterial &&
         a.materialId == b.materialId && a.start == b.start && a.duration == b.duration;
}
bool operator==(const TrackFacts& a, const TrackFacts& b) {
  return a.type == b.type && a.segments == b.segments;
}
bool operator==(const DraftFacts& a, const DraftFacts& b) {
  return a.texts == b.texts && a.tracks == b.tracks && a.canvasWidth == b.canvasWidth &&
         a.canvasHeight == b.canvasHeight && a.draftId == b.draftId &&
         a.notAnObject == b.notAnObject;
}
// The failure message for EXPECT_EQ. A text id of another kind prints as "?", a timed form as its
// number, a list entry that is not a segment as "none", and a segment naming no material as "-".
std::ostream& operator<<(std::ostream& out, const DraftFacts& facts) {
  if (facts.notAnObject) out << "not an object; ";
  out << "id " << facts.draftId << "; " << facts.texts.size() << " texts:";
  for (const auto& text : facts.texts) {
    out << " [" << (text.idOfOtherKind ? "?" : text.id) << "|" << text.words << "|" << text.type
        << "|" << static_cast<int>(text.timedForm);
    for (const auto& word : text.timedWords) {
      out << " " << word.text << "@" << word.start << "-" << word.end;
    }
    out << "]";
  }
  out << "; canvas " << facts.canvasWidth << "x" << facts.canvasHeight;
  out << "; " << facts.tracks.size() << " tracks:";
  for (const auto& track : facts.tracks) {
    out << " " << track.type << "{";
    for (const auto& s : track.segments) {
      if (!s.isSegment) {
        out << " none";
        continue;
      }
      out << " " << (s.namesMaterial ? s.materialId : "-") << "@" << s.start << "+" << s.duration;
    }
    out << " }";
  }
  return out;
}

namespace {

// A text whose value is null loads as JSON, yet leaves the document without a value.
std::optional<DraftFacts> factsThroughTheDocument(const std::string& text) {
  JsonDocument document;
  document.load(text);
  // Any other loaded state means the document refused the text, and nullopt marks that.
  if (document.loadedText() != LoadedText::value && document.loadedText() != LoadedText::nullValue)
    return std::nullopt;
  return draftFactsOfTree(JsonView(document));
}

// The one-pass reader either takes the text on and gives what the document gives, or leaves it.
void expectSameFactsOrLeft(const std::string& name, const std::string& text, bool takenOn) {
  // The reader is free to leave a text that the document would accept: only the texts it takes on
  // are compared. The cases' takenOn flags pin down which ones it takes on.
  const std::optional<DraftFacts> scanned = draftFactsOfBytes(text);
  EXPECT_EQ(scanned.has_value(), takenOn) << name;
  if (!scanned) return;
  const std::optional<DraftFacts> loaded = factsThroughTheDocument(text);
  // ASSERT rather than EXPECT, because dereferencing an empty loaded below would be undefined.
  ASSERT_TRUE(loaded.has_value()) << name << ": taken on, but the document refuses it";
  EXPECT_EQ(*scanned, *loaded) << name;
}

// A case with takenOn false is not always invalid JSON. A string at the top, even one wrapping a
// whole draft, is valid but is left to the document. So is "nul", which the document also refuses.
// The nesting pair fixes the limit: 999 brackets inside the top object are taken on, and 1000 are
// not.
TEST(DraftFactsReading, SameFactsAsTheDocumentOrLeftToIt) {
  const struct {
    const char* name;
    std::string text;
    bool takenOn;
  } cases[] = {
      {"two texts, ids, timed segments on two tracks",
       R"({"materials":{"texts":[{"id":"A","content":"一"},{"id":"B","content":"二"}]},
           "tracks":[{"segments":[{"material_id":"B","target_timerange":{"start":5,"duration":6}}]},
                     {"segments":[{"material_id":"A","target_timerange":{"duration":2,"start":1}}]}]})",
       true},
      {"escapes in texts and names",
       R"({"mat\u0065rials":{"texts":[{"content":"\"q\" \\ \/ \b\f\n\r\t \u4F60 \uD83D\uDE00 \uDE00 \uD83D!"}]}})",
       true},
      {"repeated members: the last value counts",
       R"({"materials":{"texts":[{"content":"old"}]},"materials":{"other":1},
           "tracks":[{"segments":[{"material_id":"x","material_id":null,
             "target_timerange":{"start":9},"target_timerange":{"duration":3}}]}]})",
       true},
      {"null, absent and odd kinds read as empty or zero",
       R"({"materials":{"texts":[{"id":null,"content":null},7,[],{}]},
           "tracks":[5,{"segments":{"0":{}}},{"segments":[null,{"target_timerange":[1]},
             {"target_timerange":{"start":true,"duration":{"a":[1,2,{"b":null}]}}}]}]})",
       true},
      {"whole times of 15 digits and more",
       R"({"tracks":[{"segments":[{"target_timerange":{"start":123456789012345,"duration":-12}},)"
       R"({"target_timerange":{"start":9999999999999999,"duration":18014398509481985}}]}]})",
       true},
      {"fractions, exponents and negative times",
       R"({"tracks":[{"segments":[{"target_timerange":{"start":1500000.5,"duration":-2e3}},
                                  {"target_timerange":{"start":-0,"duration":1E+2}}]}]})",
       true},
      {"a byte-order mark and blanks around", "\xEF\xBB\xBF \r\n\t{\"materials\":{}} \n", true},
      {"an array at the top", R"([{"materials":{"texts":[{"content":"a"}]}}])", true},
      {"null at the top", "null", true},
      {"true at the top", "true", true},
      {"an empty string at the top", R"("")", false},
      {"a string at the top that is no JSON inside", R"("{mew<c")", false},
      {"a whole draft wrapped in a string",
       R"("{\"materials\":{\"texts\":[{\"id\":\"A\",\"content\":\"a\"}]},)"
       R"(\"tracks\":[{\"segments\":[{\"material_id\":\"A\",)"
       R"(\"target_timerange\":{\"start\":0,\"duration\":1}}]}]}")",
       false},
      {"a number at the top, after blanks", " 7 ", true},
      {"a word at the top that is no literal", "nul", false},
      {"ids of every kind",
       R"({"materials":{"texts":[{"id":12,"content":"a"},{"id":{},"content":"b"},{"id":[]},
           {"id":true},{"id":null},{"id":""},{"id":"s","id":7},{"id":7,"id":"s"}]},
           "tracks":[{"segments":[{"material_id":{}},{"material_id":[]},{"material_id":12},
             {"material_id":false},{"material_id":null},{"material_id":""},
             {"material_id":"m","material_id":[1]}]}]})",
       true},
      {"segments that are not objects",
       R"({"tracks":[{"segments":[null,1,"s",[],true,{"material_id":"m"}]}]})", true},
      {"types of texts and tracks, and the canvas",
       R"({"canvas_config":{"ratio":"original","width":1080,"height":1920},
           "materials":{"texts":[{"type":"subtitle","id":"A"},{"type":"text"},{"type":null}]},
           "tracks":[{"type":"video","segments":[]},{"segments":[],"type":"text"},{"type":null}]})",
       true},
      {"a canvas of odd kinds, repeated: the last counts",
       R"({"canvas_config":{"width":1920,"height":1080},"canvas_config":{"width":null,"height":[7]}})",
       true},
      {"a canvas size that is a text", R"({"canvas_config":{"width":"1920"}})", true},
      {"a type that is a number", R"({"materials":{"texts":[{"type":1.5e21}]}})", true},
      {"types that are literals and arrays",
       R"({"materials":{"texts":[{"type":true},{"type":[1,["a",null],{}]},{"type":[]}]}})", true},
      {"a track type that is an object", R"({"tracks":[{"type":{}}]})", true},
      {"word timings in both forms",
       R"({"materials":{"texts":[
           {"words":[{"end_time":100,"start_time":0,"text":"这"},{"start_time":140,"text":"才","end_time":220.5}]},
           {"words":{"end_time":[336340,336340],"start_time":[336060,336340],"text":["young"," "]}},
           {"words":[]},{"words":{"text":[],"start_time":[],"end_time":[]}}]}})",
       true},
      {"word timings that are not whole count as none",
       R"({"materials":{"texts":[
           {"words":[{"start_time":0,"end_time":1,"text":"a"},{"start_time":0,"end_time":1}]},
           {"words":[{"start_time":0,"end_time":null,"text":"a"}]},
           {"words":[{"start_time":0,"end_time":1,"text":"a"},7]},
           {"words":[{"start_time":0,"end_time":1,"text":2}]},
           {"words":{"text":["a","b"],"start_time":[0,1],"end_time":[1]}},
           {"words":{"text":["a"],"start_time":[0],"end_time":["1"]}},
           {"words":{"text":["a"],"start_time":[0]}},
           {"words":{"text":"a","start_time":0,"end_time":1}},
           {"words":"a"},{"words":null},{"words":{}}]}})",
       true},
      {"repeated word members: the last counts",
       R"({"materials":{"texts":[
           {"words":[{"text":1,"text":"a","start_time":0,"end_time":1,"end_time":2}]},
           {"words":{"text":["a"],"start_time":[0],"end_time":[1],"text":["b","c"]}},
           {"words":{"text":["a"],"start_time":[0],"end_time":[1]},"words":[]}]}})",
       true},
      {"a content that is an object", R"({"materials":{"texts":[{"content":{"a":1}}]}})", true},
      {"a content that is a number", R"({"materials":{"texts":[{"content":-0.5}]}})", true},
      {"a start that is a text",
       R"({"tracks":[{"segments":[{"target_timerange":{"start":"100","duration":" 2x"}}]}]})",
       true},
      {"a number out of range where nothing reads it", R"({"materials":{"x":1e400}})", true},
      {"a start out of range",
       R"({"tracks":[{"segments":[{"target_timerange":{"start":1e400,"duration":-1e-400}}]}]})",
       true},
      {"a trailing comma", R"({"materials":{"texts":[],}})", false},
      {"something after the value", R"({"materials":{}} x)", false},
      {"an unknown escape", R"({"a":"\x"})", false},
      {"a control character in a string", "{\"a\":\"\t\"}", false},
      {"a leading zero", R"({"a":012})", false},
      {"a bare fraction", R"({"a":1.})", false},
      {"a cut text", R"({"materials":{"texts":[{"content":"a)", false},
      {"nesting as deep as the grammar allows",
       "{\"a\":" + std::string(999, '[') + std::string(999, ']') + "}", true},
      {"nesting deeper than the grammar allows",
       "{\"a\":" + std::string(1000, '[') + std::string(1000, ']') + "}", false},
      {"four-byte characters in a name and in what is skipped",
       "{\"\xF0\x9F\x98\x80\":[\"\xF0\x9F\x98\x80\xE5\xAD\x97\"],\"materials\":{}}", true},
      {"a byte that begins no character, in what is skipped", "{\"a\":\"x\xFFy\"}", false},
      {"a character cut short, in a content",
       "{\"materials\":{\"texts\":[{\"content\":\"\xE5\xAD\"}]}}", false},
      {"an overlong form, in a name", "{\"\xC0\x80\":1}", false},
      {"a surrogate written as UTF-8, in an id",
       "{\"materials\":{\"texts\":[{\"id\":\"\xED\xA0\x80\"}]}}", false},
      {"a zero byte in a string", std::string("{\"a\":\"x\0y\"}", 11), false},
      {"a zero byte after the value", std::string("{}\0", 3), false},
      {"an empty text", "", false},
  };
  // Each case runs through the same check, and the case name tags any failure.
  for (const auto& c : cases) expectSameFactsOrLeft(c.name, c.text, c.takenOn);
}

// The objects of a list are read knowing the one before: a member byte for byte like the one
// before it is passed at once. Whatever differs, and wherever, the facts are the document's.
TEST(DraftFactsReading, AlikeObjectsInAListGiveTheDocumentsFacts) {
  // Wraps a list of text objects as the draft's materials.texts.
  const auto texts = [](const std::string& list) {
    return R"({"materials":{"texts":[)" + list + "]}}";
  };
  // Puts the segments after two texts with ids A and B, so a material_id can name a real text.
  const auto segments = [](const std::string& list) {
    return R"({"materials":{"texts":[{"id":"A","content":"a"},{"id":"B","content":"b"}]},)"
           R"("tracks":[{"segments":[)" +
           list + "]}]}";
  };
  const struct {
    const char* name;
    std::string text;
    bool takenOn;
  } cases[] = {
      {"alike texts",
       texts(R"({"n":1,"s":"x","o":{"a":[1,{"b":null}]},"id":"A","content":"a","t":true},)"
             R"({"n":1,"s":"x","o":{"a":[1,{"b":null}]},"id":"B","content":"b","t":true},)"
             R"({"n":1,"s":"x","o":{"a":[1,{"b":null}]},"id":"C","content":"c","t":true})"),
       true},
      {"the same id and content twice",
       texts(R"({"id":"A","content":"a"},{"id":"A","content":"a"},{"id":"A","content":"a"})"),
       true},
      {"a member that differs among alike ones",
       texts(R"({"a":1,"v":"x1","b":[2],"id":"A","c":3,"content":"a"},)"
             R"({"a":1,"v":"x22","b":[2],"id":"B","c":3,"content":"b"},)"
             R"({"a":1,"v":"x22","b":[2],"id":"C","c":4,"content":"c"})"),
       true},
      {"an object that goes on where the one before ended",
       texts(R"({"a":1,"b":2},{"a":1,"b":2,"id":"B"},{"a":1,"b":2,"id":"C","c":3})"), true},
      {"a number that grows a digit",
       texts(R"({"n":1,"id":"A"},{"n":12,"id":"B"},{"n":1.5,"id":"C"},{"n":1e2,"id":"D"})"), true},
      {"members in another order",
       texts(R"({"n":1,"id":"A","content":"a"},{"id":"B","n":1,"content":"b"},)"
             R"({"content":"c","n":1,"id":"C"})"),
       true},
      {"fewer members, then more",
       texts(R"({"n":1,"m":2,"id":"A"},{"n":1},{"n":1,"m":2,"k":3,"id":"C"},{})"), true},
      {"a wanted member where the one before had another",
       texts(R"({"n":1,"id":"A"},{"id":"B","n":1},{"n":1,"content":"c"})"), true},
      {"blanks in and around alike members",
       texts(R"({ "n" : 1 , "id":"A" },{ "n" : 1 , "id":"B" },{ "n" : 1,"id":"C"})"), true},
      {"alike segments",
       segments(R"({"id":"1","clip":{"x":0.5},"material_id":"B","target_timerange":{"start":5}},)"
                R"({"id":"2","clip":{"x":0.5},"material_id":"A","target_timerange":{"start":1}},)"
                R"({"id":"3","clip":{"x":0.5},"material_id":"A","target_timerange":{"start":1}})"),
       true},
      {"a fault inside a member like the one before",
       texts(R"({"o":[1,2],"id":"A"},{"o":[1,2,],"id":"B"})"), false},
      {"a fault right after a member like the one before",
       texts(R"({"o":[1,2],"id":"A"},{"o":[1,2] "id":"B"})"), false},
      {"a member like the one before, cut short", R"({"materials":{"texts":[{"n":1},{"n":1)",
       false},
  };
  // The three cases expected to be left each hold a fault inside, right after, or cut short within
  // a member that repeats the one before it byte for byte.
  for (const auto& c : cases) expectSameFactsOrLeft(c.name, c.text, c.takenOn);
}

// Strings are stepped over many bytes at a time, escapes and all. Runs of backslashes of every
// length, at every place of a block and across its end, before a quote or another character:
// the reader takes on just the texts the document loads, with its facts.
TEST(DraftFactsReading, BackslashRunsWhereverTheyFallInALongString) {
  const std::string followers[] = {"\"", "n", "/", "x", "u0041", "u00", "\xE5\xAD\x97", "\x01"};
  // Leads of 0 to 35 bytes, with 40 bytes after the follower, place the backslash run at every
  // offset of a block and across a block's end.
  for (std::size_t lead = 0; lead < 36; ++lead) {
    for (std::size_t run = 1; run <= 5; ++run) {
      for (const std::string& follower : followers) {
        // An escape first, so that the run falls anywhere in the blocks read from it.
        const std::string string = "\"\\\"" + std::string(lead, 'a') + std::string(run, '\\') +
                                   follower + std::string(40, 'b') + "\"";
        // The same string is tried as a content the facts keep and as the value of a member the
        // reader skips.
        for (const std::string& text :
             {R"({"materials":{"texts":[{"id":"A","content":)" + string + "}]}}",
              R"({"skipped":)" + string + R"(,"materials":{"texts":[{"content":"c"}]}})"}) {
          JsonDocument document;
          // The document decides the expectation here: the reader must take on exactly the texts
          // the document loads.
          const bool valid = document.load(text);
          expectSameFactsOrLeft("lead " + std::to_string(lead) + ", run " + std::to_string(run) +
                                    ", then " + follower + ": " + text,
                                text, valid);
        }
      }
    }
  }
}

// Large drafts of every layout: wherever their tracks and texts stand, however often they repeat,
// the facts are the document's.
TEST(DraftFactsReading, LargeDraftsGiveTheDocumentsFactsWhereverTheirTracksStand) {
  // 3 << 20 is 3,145,728 bytes of 'x', so every draft built below passes the size asserted at the
  // loop.
  const std::string padding = "\"padding\":\"" + std::string(3 << 20, 'x') + "\"";
  const std::string materials =
      R"("materials":{"texts":[{"id":"A","content":"一"},{"id":"B","content":"二"}]})";
  const std::string tracks =
      R"("tracks":[{"segments":[{"material_id":"B","target_timerange":{"start":5,"duration":6}}]},)"
      R"({"segments":[{"material_id":"A","target_timerange":{"duration":2,"start":1}}]}])";
  // A single track with a start of 7, so facts taken from it differ from those of the main tracks.
  const std::string otherTracks =
      R"("tracks":[{"segments":[{"material_id":"A","target_timerange":{"start":7}}]}])";
  // Each content is itself an escaped JSON string. With prefix "A" and k 0, the id is "A0" and the
  // content holds {"text":"A0",...}.
  const auto texts = [](const char* prefix, int count) {
    std::string list = R"("texts":[)";
    for (int k = 0; k < count; ++k) {
      const std::string id = prefix + std::to_string(k);
      list += (k ? "," : "") + (R"({"id":")" + id + R"(","content":"{\"text\":\")" + id +
                                R"(\",\"styles\":[{\"range\":[0,3]}]}"})");
    }
    return list + "]";
  };
  // Joins the members with commas. A size above 1 means something already follows the opening
  // brace.
  const auto draft = [](std::initializer_list<std::string> members) {
    std::string text = "{";
    for (const std::string& member : members) text += (text.size() > 1 ? "," : "") + member;
    return text + "}";
  };
  const struct {
    const char* name;
    std::string text;
    bool takenOn;
  } cases[] = {
      {"tracks after the materials", draft({padding, materials, tracks}), true},
      {"tracks before the materials", draft({tracks, materials, padding}), true},
      {"tracks before a large materials",
       draft({tracks, R"("materials":{"texts":[{"id":"A","content":"一"}],)" + padding + "}"}),
       true},
      {"a nested tracks member after the draft's own",
       draft({padding, materials, tracks, R"("extra":{)" + otherTracks + "}"}), true},
      {"the name inside a string after the tracks",
       draft({padding, materials, tracks, R"("note":"{\"tracks\":[1]}")"}), true},
      {"tracks twice: the last counts", draft({padding, materials, otherTracks, tracks}), true},
      {"tracks twice, the last not a list", draft({padding, materials, tracks, R"("tracks":5)"}),
       true},
      {"blanks after the name",
       draft({padding, materials, "\"tracks\": \r\n\t" + tracks.substr(9)}), true},
      {"blanks around the name",
       draft({padding, materials, R"("tracks" : [{"segments":[{"material_id":"A"}]}])"}), true},
      {"a fault inside the tracks",
       draft({padding, materials, R"("tracks":[{"segments":[{"material_id":"A",}]}])"}), false},
      {"a fault after the tracks", draft({padding, materials, tracks}) + ",", false},
      {"a fault before the tracks", draft({padding, materials + "]", tracks}), false},
      {"a byte that is not UTF-8", draft({padding, materials, tracks, "\"bad\":\"\xFF\""}), false},
      {"many texts", draft({padding, "\"materials\":{" + texts("A", 1000) + "}", tracks}), true},
      {"many texts, tracks first",
       draft({tracks, "\"materials\":{" + texts("A", 1000) + "}", padding}), true},
      {"texts twice: the last list counts",
       draft({padding, "\"materials\":{" + texts("A", 600) + "," + texts("B", 700) + "}", tracks}),
       true},
      {"materials twice: the last counts",
       draft({padding, "\"materials\":{" + texts("A", 600) + "}",
              "\"materials\":{" + texts("B", 300) + "}", tracks}),
       true},
      {"texts, then texts that are not a list",
       draft({padding, "\"materials\":{" + texts("A", 600) + R"(,"texts":7})", tracks}), true},
      {"a fault after many texts",
       draft({padding, "\"materials\":{" + texts("A", 900) + ",}", tracks}), false},
  };
  for (const auto& c : cases) {
    // Every case must reach the padding's size, so that it is tested as a large draft.
    ASSERT_GE(c.text.size(), std::size_t{3} << 20) << c.name;
    expectSameFactsOrLeft(c.name, c.text, c.takenOn);
  }
}

TEST(DraftFactsReading, EveryCorpusDraftGivesTheDocumentsFacts) {
  const auto drafts = test::corpusDir("drafts");
  // Without the corpus the test is skipped, not failed.
  if (!drafts) GTEST_SKIP() << "no shared corpus beside this checkout";
  int read = 0;
  for (const auto& entry : std::filesystem::directory_iterator(*drafts)) {
    const auto file = entry.path() / "draft_content.json";
    if (!std::filesystem::exists(file)) continue;
    // The u8string keeps non-ASCII folder names as UTF-8 bytes, which are then copied into a
    // std::string for fileBytes.
    const std::u8string path = file.u8string();
    const std::string bytes = fileBytes(std::string(path.begin(), path.end()));
    // Each corpus draft is expected to be taken on, not merely left to the document.
    expectSameFactsOrLeft(entry.path().filename().string(), bytes, true);
    ++read;
  }
  // Fewer than 11 drafts read fails the test, so an emptied corpus folder does not pass quietly.
  EXPECT_GT(read, 10);
}

}  // namespace
}  // namespace talvoren
