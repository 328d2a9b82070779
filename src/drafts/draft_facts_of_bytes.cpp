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

// The words of each content are found as the content is read, while its bytes are at hand.
class TextMaterialReader {
 public:
  bool operator()(JsonScanner& scanner, TextMaterialFacts& material) {
    if (scanner.peek() != JsonScanner::Kind::object) return scanner.skipValue();
    content_.clear();
    const bool read = scanner.readMembers(
        {"id", "content"},
        [&](std::size_t k) {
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
    const bool read = scanner.readMembers(
        {"material_id", "target_timerange"},
        [&](std::size_t k) {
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
  return scanner.readMembers({"segments"}, [&](std::size_t) {
    return readList(scanner, track.segments, SegmentReader());
  });
}

bool readMaterials(JsonScanner& scanner, DraftFacts& facts) {
  facts.texts.clear();
  if (scanner.peek() != JsonScanner::Kind::object) return scanner.skipValue();
  return scanner.readMembers({"texts"}, [&](std::size_t) {
    return readList(scanner, facts.texts, TextMaterialReader());
  });
}

bool readDraft(JsonScanner& scanner, DraftFacts& facts) {
  if (scanner.peek() != JsonScanner::Kind::object) return scanner.skipValue();
  return scanner.readMembers({"materials", "tracks"}, [&](std::size_t k) {
    return k == 0 ? readMaterials(scanner, facts) : readList(scanner, facts.tracks, readTrack);
  });
}

}  // namespace

std::optional<DraftFacts> draftFactsOfBytes(std::string_view text) {
  JsonScanner scanner(text);
  DraftFacts facts;
  if (!readDraft(scanner, facts) || !scanner.finish()) return std::nullopt;
  return facts;
}

}  // namespace talvoren
