#include "drafts/draft_facts_of_bytes.h"

#include "drafts/subtitle_text.h"
#include "json/json_scanner.h"
#include "json/json_view.h"

namespace talvoren {
namespace {

// The readers below start each value from what it would be without the member: a member that
// repeats counts with its last value, as in the parser.

// An id: a string, or nothing for null or absent; any other kind is read past and noted, for it
// pairs with nothing.
bool readId(JsonScanner& scanner, std::string& out, bool& ofOtherKind) {
  out.clear();
  ofOtherKind = false;
  if (scanner.peek() == JsonScanner::Kind::string) return scanner.readString(out);
  if (scanner.readNull()) return true;
  ofOtherKind = true;
  return scanner.skipValue();
}

// A text: a string, or nothing for null or absent; any other kind is left to the document.
bool readText(JsonScanner& scanner, std::string& out) {
  out.clear();
  if (scanner.peek() == JsonScanner::Kind::string) return scanner.readString(out);
  return scanner.readNull();
}

// A time in microseconds: a number as it is; null, true, false, objects and arrays count as 0.
bool readMicroseconds(JsonScanner& scanner, double& out) {
  out = 0;
  switch (scanner.peek()) {
    case JsonScanner::Kind::number:
      return scanner.readNumber(out);
    case JsonScanner::Kind::string:
      return false;  // read as a number text: the document's rule
    default:
      return scanner.skipValue();
  }
}

// A word's member of the kind it should be, a string or a number: `whole` says whether it was.
bool readWordText(JsonScanner& scanner, std::string& out, bool& whole) {
  whole = scanner.peek() == JsonScanner::Kind::string;
  return whole ? scanner.readString(out) : scanner.skipValue();
}
bool readWordTime(JsonScanner& scanner, double& out, bool& whole) {
  whole = scanner.peek() == JsonScanner::Kind::number;
  return whole ? scanner.readNumber(out) : scanner.skipValue();
}

// "words" in its list form; `whole` false when any word lacks a member or has one of another kind.
bool readTimedWordList(JsonScanner& scanner, std::vector<TimedWordFacts>& words, bool& whole) {
  return scanner.readArray([&] {
    TimedWordFacts& word = words.emplace_back();
    if (scanner.peek() != JsonScanner::Kind::object) {
      whole = false;
      return scanner.skipValue();
    }
    bool members[3] = {false, false, false};
    const bool read = scanner.readMembers({"text", "start_time", "end_time"}, [&](std::size_t k) {
      if (k == 0) return readWordText(scanner, word.text, members[0]);
      return readWordTime(scanner, k == 1 ? word.start : word.end, members[k]);
    });
    whole = whole && members[0] && members[1] && members[2];
    return read;
  });
}

// One of the parallel arrays: `whole` false unless it is an array of elements of its kind.
template <typename Item, typename ReadItem>
bool readWordArray(JsonScanner& scanner, std::vector<Item>& items, bool& whole, ReadItem readItem) {
  items.clear();
  whole = scanner.peek() == JsonScanner::Kind::array;
  if (!whole) return scanner.skipValue();
  return scanner.readArray([&] {
    bool ofKind = false;
    const bool itemRead = readItem(scanner, items.emplace_back(), ofKind);
    whole = whole && ofKind;
    return itemRead;
  });
}

// "words" in its form of three parallel arrays.
bool readTimedWordArrays(JsonScanner& scanner, std::vector<TimedWordFacts>& words, bool& whole) {
  std::vector<std::string> texts;
  std::vector<double> times[2];
  bool arrays[3] = {false, false, false};
  const bool read = scanner.readMembers({"text", "start_time", "end_time"}, [&](std::size_t k) {
    if (k == 0) return readWordArray(scanner, texts, arrays[0], readWordText);
    return readWordArray(scanner, times[k - 1], arrays[k], readWordTime);
  });
  whole = arrays[0] && arrays[1] && arrays[2] && times[0].size() == texts.size() &&
          times[1].size() == texts.size();
  if (!whole) return read;
  for (std::size_t k = 0; k < texts.size(); ++k) {
    words.push_back({std::move(texts[k]), times[0][k], times[1][k]});
  }
  return read;
}

bool readTimedWords(JsonScanner& scanner, TextMaterialFacts& material) {
  material.timedWords.clear();
  material.timedForm = TimedWordsForm::none;
  const JsonScanner::Kind kind = scanner.peek();
  if (kind != JsonScanner::Kind::array && kind != JsonScanner::Kind::object) {
    return scanner.skipValue();
  }
  bool whole = true;
  const bool read = kind == JsonScanner::Kind::array
                        ? readTimedWordList(scanner, material.timedWords, whole)
                        : readTimedWordArrays(scanner, material.timedWords, whole);
  if (!whole) {
    material.timedWords.clear();
  } else {
    material.timedForm =
        kind == JsonScanner::Kind::array ? TimedWordsForm::list : TimedWordsForm::arrays;
  }
  return read;
}

// The words of each content are found as the content is read, while its bytes are at hand.
class TextMaterialReader {
 public:
  bool operator()(JsonScanner& scanner, TextMaterialFacts& material) {
    if (scanner.peek() != JsonScanner::Kind::object) return scanner.skipValue();
    content_.clear();
    const bool read = scanner.readMembers(
        {"id", "content", "type", "words"},
        [&](std::size_t k) {
          if (k == 2) return readText(scanner, material.type);
          if (k == 3) return readTimedWords(scanner, material);
          return k == 0 ? readId(scanner, material.id, material.idOfOtherKind)
                        : readContent(scanner);
        },
        siblings_);
    if (read) material.words = subtitleText(content_, json_);
    return read;
  }

 private:
  // A string, or nothing for null; other kinds are left to the document.
  bool readContent(JsonScanner& scanner) {
    content_.clear();
    if (scanner.peek() == JsonScanner::Kind::string) return scanner.readString(content_);
    return scanner.readNull();
  }

  // Kept from one material to the next, so that they allocate once.
  std::string content_;
  JsonScratch json_;
  SiblingMembers siblings_;
};

bool readTimeRange(JsonScanner& scanner, SegmentFacts& segment) {
  segment.start = segment.duration = 0;
  if (scanner.peek() != JsonScanner::Kind::object) return scanner.skipValue();
  return scanner.readMembers({"start", "duration"}, [&](std::size_t k) {
    return readMicroseconds(scanner, k == 0 ? segment.start : segment.duration);
  });
}

class SegmentReader {
 public:
  bool operator()(JsonScanner& scanner, SegmentFacts& segment) {
    if (scanner.peek() != JsonScanner::Kind::object) {
      segment.isSegment = false;
      return scanner.skipValue();
    }
    bool ofOtherKind = false;
    bool idOfOtherKind = false;
    const bool read = scanner.readMembers(
        {"material_id", "target_timerange", "id"},
        [&](std::size_t k) {
          if (k == 2) return readId(scanner, segment.id, idOfOtherKind);
          return k == 0 ? readId(scanner, segment.materialId, ofOtherKind)
                        : readTimeRange(scanner, segment);
        },
        siblings_);
    segment.namesMaterial = ofOtherKind || !segment.materialId.empty();
    return read;
  }

 private:
  SiblingMembers siblings_;
};

template <typename Item, typename ReadItem>
bool readList(JsonScanner& scanner, std::vector<Item>& items, ReadItem readItem) {
  items.clear();
  if (scanner.peek() != JsonScanner::Kind::array) return scanner.skipValue();
  return scanner.readArray([&] { return readItem(scanner, items.emplace_back()); });
}

bool readTrack(JsonScanner& scanner, TrackFacts& track) {
  if (scanner.peek() != JsonScanner::Kind::object) return scanner.skipValue();
  return scanner.readMembers({"segments", "type"}, [&](std::size_t k) {
    if (k == 1) return readText(scanner, track.type);
    return readList(scanner, track.segments, SegmentReader());
  });
}

bool readMaterials(JsonScanner& scanner, DraftFacts& facts) {
  facts.texts.clear();
  if (scanner.peek() != JsonScanner::Kind::object) return scanner.skipValue();
  return scanner.readMembers(
      {"texts"}, [&](std::size_t) { return readList(scanner, facts.texts, TextMaterialReader()); });
}

// The canvas's size, read as a segment's times are.
bool readCanvas(JsonScanner& scanner, DraftFacts& facts) {
  facts.canvasWidth = facts.canvasHeight = 0;
  if (scanner.peek() != JsonScanner::Kind::object) return scanner.skipValue();
  return scanner.readMembers({"width", "height"}, [&](std::size_t k) {
    return readMicroseconds(scanner, k == 0 ? facts.canvasWidth : facts.canvasHeight);
  });
}

bool readDraft(JsonScanner& scanner, DraftFacts& facts) {
  if (scanner.peek() != JsonScanner::Kind::object) return scanner.skipValue();
  bool idOfOtherKind = false;
  return scanner.readMembers({"materials", "tracks", "canvas_config", "id"}, [&](std::size_t k) {
    if (k == 0) return readMaterials(scanner, facts);
    if (k == 2) return readCanvas(scanner, facts);
    if (k == 3) return readId(scanner, facts.draftId, idOfOtherKind);
    return readList(scanner, facts.tracks, readTrack);
  });
}

}  // namespace

std::optional<DraftFacts> draftFactsOfBytes(std::string_view text) {
  JsonScanner scanner(text);
  // A top-level value of another kind is the document's to judge: its loading reads a string's
  // content again and takes no null, so skipping it here would give another answer.
  if (scanner.peek() != JsonScanner::Kind::object) return std::nullopt;
  DraftFacts facts;
  if (!readDraft(scanner, facts) || !scanner.finish()) return std::nullopt;
  return facts;
}

}  // namespace talvoren
