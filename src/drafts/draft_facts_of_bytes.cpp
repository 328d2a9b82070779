#include "drafts/draft_facts_of_bytes.h"

#include "json/json_scanner.h"

namespace talvoren {
namespace {

// A member that may repeat: the parser keeps the last value of a name, so each reading starts from
// what the member would be without the earlier one.

// A field read as text: a string, or nothing for null. Other kinds are left to the document.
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

bool readTextMaterial(JsonScanner& scanner, TextMaterialFacts& material) {
  if (scanner.peek() != JsonScanner::Kind::object) return scanner.skipValue();
  return scanner.readObject([&](std::string_view name) {
    if (name == "id") return readText(scanner, material.id);
    if (name == "content") return readText(scanner, material.content);
    return scanner.skipValue();
  });
}

bool readTimeRange(JsonScanner& scanner, SegmentFacts& segment) {
  segment.start = segment.duration = 0;
  if (scanner.peek() != JsonScanner::Kind::object) return scanner.skipValue();
  return scanner.readObject([&](std::string_view name) {
    if (name == "start") return readMicroseconds(scanner, segment.start);
    if (name == "duration") return readMicroseconds(scanner, segment.duration);
    return scanner.skipValue();
  });
}

bool readSegment(JsonScanner& scanner, SegmentFacts& segment) {
  if (scanner.peek() != JsonScanner::Kind::object) return scanner.skipValue();
  const bool read = scanner.readObject([&](std::string_view name) {
    if (name == "material_id") return readText(scanner, segment.materialId);
    if (name == "target_timerange") return readTimeRange(scanner, segment);
    return scanner.skipValue();
  });
  segment.namesMaterial = !segment.materialId.empty();
  return read;
}

template <typename Item, typename ReadItem>
bool readList(JsonScanner& scanner, std::vector<Item>& items, ReadItem readItem) {
  items.clear();
  if (scanner.peek() != JsonScanner::Kind::array) return scanner.skipValue();
  return scanner.readArray([&] { return readItem(scanner, items.emplace_back()); });
}

bool readTrack(JsonScanner& scanner, TrackFacts& track) {
  if (scanner.peek() != JsonScanner::Kind::object) return scanner.skipValue();
  return scanner.readObject([&](std::string_view name) {
    if (name == "segments") return readList(scanner, track.segments, readSegment);
    return scanner.skipValue();
  });
}

bool readMaterials(JsonScanner& scanner, DraftFacts& facts) {
  facts.texts.clear();
  if (scanner.peek() != JsonScanner::Kind::object) return scanner.skipValue();
  return scanner.readObject([&](std::string_view name) {
    if (name == "texts") return readList(scanner, facts.texts, readTextMaterial);
    return scanner.skipValue();
  });
}

}  // namespace

std::optional<DraftFacts> draftFactsOfBytes(std::string_view text) {
  JsonScanner scanner(text);
  DraftFacts facts;
  bool read = true;
  if (scanner.peek() == JsonScanner::Kind::object) {
    read = scanner.readObject([&](std::string_view name) {
      if (name == "materials") return readMaterials(scanner, facts);
      if (name == "tracks") return readList(scanner, facts.tracks, readTrack);
      return scanner.skipValue();
    });
  } else {
    read = scanner.skipValue();
  }
  if (!read || !scanner.finish()) return std::nullopt;
  return facts;
}

}  // namespace talvoren
