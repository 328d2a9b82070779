#include "drafts/draft_facts_reading.h"

#include "drafts/subtitle_text.h"
#include "json/json_number_text.h"
#include "json/json_scanner.h"
#include "json/json_tree_reader.h"
#include "json/json_view.h"
#include "platform/number_text.h"

namespace talvoren {
namespace {

// The rules below are written once against the scanner's reading calls and read a text through
// JsonScanner and a loaded tree through JsonTreeReader alike. Each starts a value from what it
// would be without the member: a member that repeats counts with its last value, as in the tree.
using Kind = JsonScanner::Kind;

// An id: a string, or nothing for null or absent; any other kind is read past and noted, for it
// pairs with nothing.
template <typename Reader>
bool readId(Reader& reader, std::string& out, bool& ofOtherKind) {
  out.clear();
  ofOtherKind = false;
  if (reader.peek() == Kind::string) return reader.readString(out);
  if (reader.readNull()) return true;
  ofOtherKind = true;
  return reader.skipValue();
}

// A value's plain text, as the document's value text gives it: a string as it is, nothing for
// null, a number as a script writes it, true and false, an array its elements' texts joined by
// commas, an object "[object Object]".
template <typename Reader>
bool appendPlainText(Reader& reader, std::string& out) {
  switch (reader.peek()) {
    case Kind::string: {
      if (out.empty()) return reader.readString(out);
      std::string text;
      if (!reader.readString(text)) return false;
      out += text;
      return true;
    }
    case Kind::number: {
      double number = 0;
      if (!reader.readNumber(number)) return false;
      appendNumberText(out, number);
      return true;
    }
    case Kind::literal: {
      if (reader.readNull()) return true;
      bool truth = false;
      if (!reader.readBoolean(truth)) return false;
      out += truth ? "true" : "false";
      return true;
    }
    case Kind::array: {
      bool first = true;
      return reader.readArray([&] {
        if (!first) out += ',';
        first = false;
        return appendPlainText(reader, out);
      });
    }
    case Kind::object:
      out += "[object Object]";
      return reader.skipValue();
    case Kind::none:
      break;
  }
  return reader.skipValue();
}

template <typename Reader>
bool readText(Reader& reader, std::string& out) {
  out.clear();
  return appendPlainText(reader, out);
}

// A time in microseconds: a number as it is, a string as the number it begins with; null, true,
// false, objects and arrays count as 0.
template <typename Reader>
bool readMicroseconds(Reader& reader, double& out) {
  out = 0;
  switch (reader.peek()) {
    case Kind::number:
      return reader.readNumber(out);
    case Kind::string: {
      std::string text;
      if (!reader.readString(text)) return false;
      out = textToNumber(text);
      return true;
    }
    default:
      return reader.skipValue();
  }
}

// A word's member of the kind it should be, a string or a number: `whole` says whether it was.
template <typename Reader>
bool readWordText(Reader& reader, std::string& out, bool& whole) {
  whole = reader.peek() == Kind::string;
  return whole ? reader.readString(out) : reader.skipValue();
}
template <typename Reader>
bool readWordTime(Reader& reader, double& out, bool& whole) {
  whole = reader.peek() == Kind::number;
  return whole ? reader.readNumber(out) : reader.skipValue();
}

// "words" in its list form; `whole` false when any word lacks a member or has one of another kind.
template <typename Reader>
bool readTimedWordList(Reader& reader, std::vector<TimedWordFacts>& words, bool& whole) {
  return reader.readArray([&] {
    TimedWordFacts& word = words.emplace_back();
    if (reader.peek() != Kind::object) {
      whole = false;
      return reader.skipValue();
    }
    bool members[3] = {false, false, false};
    const bool read = reader.readMembers({"text", "start_time", "end_time"}, [&](std::size_t k) {
      if (k == 0) return readWordText(reader, word.text, members[0]);
      return readWordTime(reader, k == 1 ? word.start : word.end, members[k]);
    });
    whole = whole && members[0] && members[1] && members[2];
    return read;
  });
}

// One of the parallel arrays: `whole` false unless it is an array of elements of its kind.
template <typename Reader, typename Item, typename ReadItem>
bool readWordArray(Reader& reader, std::vector<Item>& items, bool& whole, ReadItem readItem) {
  items.clear();
  whole = reader.peek() == Kind::array;
  if (!whole) return reader.skipValue();
  return reader.readArray([&] {
    bool ofKind = false;
    const bool itemRead = readItem(reader, items.emplace_back(), ofKind);
    whole = whole && ofKind;
    return itemRead;
  });
}

// "words" in its form of three parallel arrays.
template <typename Reader>
bool readTimedWordArrays(Reader& reader, std::vector<TimedWordFacts>& words, bool& whole) {
  std::vector<std::string> texts;
  std::vector<double> times[2];
  bool arrays[3] = {false, false, false};
  const bool read = reader.readMembers({"text", "start_time", "end_time"}, [&](std::size_t k) {
    if (k == 0) return readWordArray(reader, texts, arrays[0], readWordText<Reader>);
    return readWordArray(reader, times[k - 1], arrays[k], readWordTime<Reader>);
  });
  whole = arrays[0] && arrays[1] && arrays[2] && times[0].size() == texts.size() &&
          times[1].size() == texts.size();
  if (!whole) return read;
  for (std::size_t k = 0; k < texts.size(); ++k) {
    words.push_back({std::move(texts[k]), times[0][k], times[1][k]});
  }
  return read;
}

template <typename Reader>
bool readTimedWords(Reader& reader, TextMaterialFacts& material) {
  material.timedWords.clear();
  material.timedForm = TimedWordsForm::none;
  const Kind kind = reader.peek();
  if (kind != Kind::array && kind != Kind::object) return reader.skipValue();
  bool whole = true;
  const bool read = kind == Kind::array ? readTimedWordList(reader, material.timedWords, whole)
                                        : readTimedWordArrays(reader, material.timedWords, whole);
  if (!whole) {
    material.timedWords.clear();
  } else {
    material.timedForm = kind == Kind::array ? TimedWordsForm::list : TimedWordsForm::arrays;
  }
  return read;
}

// The words of each content are found as the content is read, while its bytes are at hand.
class TextMaterialReader {
 public:
  template <typename Reader>
  bool operator()(Reader& reader, TextMaterialFacts& material) {
    if (reader.peek() != Kind::object) return reader.skipValue();
    content_.clear();
    const bool read = reader.readMembers(
        {"id", "content", "type", "words"},
        [&](std::size_t k) {
          if (k == 2) return readText(reader, material.type);
          if (k == 3) return readTimedWords(reader, material);
          return k == 0 ? readId(reader, material.id, material.idOfOtherKind)
                        : readText(reader, content_);
        },
        siblings_);
    if (read) material.words = subtitleText(content_, json_);
    return read;
  }

 private:
  // Kept from one material to the next, so that they allocate once.
  std::string content_;
  JsonScratch json_;
  SiblingMembers siblings_;
};

template <typename Reader>
bool readTimeRange(Reader& reader, SegmentFacts& segment) {
  segment.start = segment.duration = 0;
  if (reader.peek() != Kind::object) return reader.skipValue();
  return reader.readMembers({"start", "duration"}, [&](std::size_t k) {
    return readMicroseconds(reader, k == 0 ? segment.start : segment.duration);
  });
}

class SegmentReader {
 public:
  template <typename Reader>
  bool operator()(Reader& reader, SegmentFacts& segment) {
    if (reader.peek() != Kind::object) {
      segment.isSegment = false;
      return reader.skipValue();
    }
    bool ofOtherKind = false;
    bool idOfOtherKind = false;
    const bool read = reader.readMembers(
        {"material_id", "target_timerange", "id"},
        [&](std::size_t k) {
          if (k == 2) return readId(reader, segment.id, idOfOtherKind);
          return k == 0 ? readId(reader, segment.materialId, ofOtherKind)
                        : readTimeRange(reader, segment);
        },
        siblings_);
    segment.namesMaterial = ofOtherKind || !segment.materialId.empty();
    return read;
  }

 private:
  SiblingMembers siblings_;
};

template <typename Reader, typename Item, typename ReadItem>
bool readList(Reader& reader, std::vector<Item>& items, ReadItem readItem) {
  items.clear();
  if (reader.peek() != Kind::array) return reader.skipValue();
  return reader.readArray([&] { return readItem(reader, items.emplace_back()); });
}

template <typename Reader>
bool readTrack(Reader& reader, TrackFacts& track) {
  if (reader.peek() != Kind::object) return reader.skipValue();
  return reader.readMembers({"segments", "type"}, [&](std::size_t k) {
    if (k == 1) return readText(reader, track.type);
    return readList(reader, track.segments, SegmentReader());
  });
}

template <typename Reader>
bool readMaterials(Reader& reader, DraftFacts& facts) {
  facts.texts.clear();
  if (reader.peek() != Kind::object) return reader.skipValue();
  return reader.readMembers(
      {"texts"}, [&](std::size_t) { return readList(reader, facts.texts, TextMaterialReader()); });
}

// The canvas's size, read as a segment's times are.
template <typename Reader>
bool readCanvas(Reader& reader, DraftFacts& facts) {
  facts.canvasWidth = facts.canvasHeight = 0;
  if (reader.peek() != Kind::object) return reader.skipValue();
  return reader.readMembers({"width", "height"}, [&](std::size_t k) {
    return readMicroseconds(reader, k == 0 ? facts.canvasWidth : facts.canvasHeight);
  });
}

// The whole draft: a top-level value of another kind than an object is JSON but no draft.
template <typename Reader>
bool readDraft(Reader& reader, DraftFacts& facts) {
  if (reader.peek() != Kind::object) {
    facts.notAnObject = true;
    return reader.skipValue();
  }
  bool idOfOtherKind = false;
  return reader.readMembers({"materials", "tracks", "canvas_config", "id"}, [&](std::size_t k) {
    if (k == 0) return readMaterials(reader, facts);
    if (k == 2) return readCanvas(reader, facts);
    if (k == 3) return readId(reader, facts.draftId, idOfOtherKind);
    return readList(reader, facts.tracks, readTrack<Reader>);
  });
}

}  // namespace

std::optional<DraftFacts> draftFactsOfBytes(std::string_view text) {
  JsonScanner scanner(text);
  // The document's eval form reads a string at the top once more as a JSON text: a whole draft
  // wrapped in a string is the document's to read.
  if (scanner.peek() == Kind::string) return std::nullopt;
  DraftFacts facts;
  if (!readDraft(scanner, facts) || !scanner.finish()) return std::nullopt;
  return facts;
}

DraftFacts draftFactsOfTree(const JsonView& draft) {
  JsonTreeReader reader(draft);
  DraftFacts facts;
  readDraft(reader, facts);
  return facts;
}

}  // namespace talvoren
