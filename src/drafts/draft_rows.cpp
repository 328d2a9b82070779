#include "drafts/draft_rows.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <string_view>
#include <utility>

#include "drafts/time_range.h"
#include "drafts/timed_words.h"
#include "drafts/timestamp.h"

namespace talvoren {
namespace {

// Drafts without material ids keep their text segments, in material order, on this track.
constexpr std::size_t kPositionalTrack = 1;

// Sorts after every start a segment can have.
constexpr int64_t kNoSegment = std::numeric_limits<int64_t>::max();

// A segment and the place of its track in the draft's tracks.
struct PlacedSegment {
  const SegmentFacts* segment = nullptr;
  std::size_t track = 0;
};

// The first segment, in track order, that names each material id: an open-addressing table of
// the segments themselves, sized once, so that building it allocates once and a look-up touches
// one run of neighbouring slots.
class SegmentsByMaterial {
 public:
  explicit SegmentsByMaterial(const DraftFacts& facts) {
    std::size_t segments = 0;
    for (const TrackFacts& track : facts.tracks) segments += track.segments.size();
    std::size_t size = 16;
    while (size < 2 * segments) size *= 2;
    slots_.resize(size);
    for (std::size_t t = 0; t < facts.tracks.size(); ++t) {
      for (const SegmentFacts& segment : facts.tracks[t].segments) {
        if (!segment.materialId.empty()) add(segment, t);
      }
    }
  }

  PlacedSegment find(std::string_view id) const {
    const std::size_t hash = std::hash<std::string_view>()(id);
    for (std::size_t at = hash & mask();; at = (at + 1) & mask()) {
      const Slot& slot = slots_[at];
      if (!slot.segment) return {};
      if (slot.hash == hash && slot.segment->materialId == id) return {slot.segment, slot.track};
    }
  }

 private:
  struct Slot {
    std::size_t hash = 0;
    const SegmentFacts* segment = nullptr;  // none: the slot is free
    std::size_t track = 0;
  };

  std::size_t mask() const { return slots_.size() - 1; }

  void add(const SegmentFacts& segment, std::size_t track) {
    const std::size_t hash = std::hash<std::string_view>()(segment.materialId);
    for (std::size_t at = hash & mask();; at = (at + 1) & mask()) {
      Slot& slot = slots_[at];
      if (!slot.segment) {
        slot = {hash, &segment, track};
        return;
      }
      if (slot.hash == hash && slot.segment->materialId == segment.materialId) return;  // first
    }
  }

  std::vector<Slot> slots_;
};

PlacedSegment rowSegment(const DraftFacts& facts, const SegmentsByMaterial& index, std::size_t k) {
  if (facts.texts[k].idOfOtherKind) return {};
  const std::string& id = facts.texts[k].id;
  if (!id.empty()) {
    if (const PlacedSegment named = index.find(id); named.segment) return named;
  }
  if (facts.tracks.size() <= kPositionalTrack) return {};
  const std::vector<SegmentFacts>& positional = facts.tracks[kPositionalTrack].segments;
  if (k < positional.size() && positional[k].isSegment && !positional[k].namesMaterial) {
    return {&positional[k], kPositionalTrack};
  }
  return {};
}

// Each track's number among the text tracks, counted from 1; 0 for a track of another kind.
std::vector<int> textTrackNumbers(const DraftFacts& facts) {
  std::vector<int> numbers(facts.tracks.size());
  int count = 0;
  for (std::size_t t = 0; t < numbers.size(); ++t) {
    if (facts.tracks[t].type == "text") numbers[t] = ++count;
  }
  return numbers;
}

}  // namespace

std::vector<SubtitleRow> subtitleRows(DraftFacts facts) {
  const std::size_t count = facts.texts.size();
  const SegmentsByMaterial index(facts);
  const std::vector<int> trackNumbers = textTrackNumbers(facts);
  std::vector<PlacedSegment> segments(count);
  // Each row's start and place among the materials: in that order, rows of equal start keep
  // their materials' order.
  std::vector<std::pair<int64_t, std::size_t>> order(count);
  for (std::size_t k = 0; k < count; ++k) {
    segments[k] = rowSegment(facts, index, k);
    order[k] = {segments[k].segment ? wholeMicroseconds(segments[k].segment->start) : kNoSegment,
                k};
  }
  std::sort(order.begin(), order.end());
  std::vector<SubtitleRow> rows;
  rows.reserve(count);
  for (const auto& [start, k] : order) {
    const SegmentFacts* segment = segments[k].segment;
    TextMaterialFacts& material = facts.texts[k];
    SubtitleRow& row = rows.emplace_back();
    row.text = std::move(material.words);
    row.kind = material.type == "subtitle" ? RowKind::caption : RowKind::text;
    row.materialId = std::move(material.id);
    row.materialPlace = static_cast<uint32_t>(k);
    if (!segment) {
      row.timeRange = timeRangeText(0, 0);
      continue;
    }
    row.segmentId = segment->id;
    row.timeRange = timeRangeText(segment->start, segment->duration);
    row.start = wholeMicroseconds(segment->start);
    row.end = std::min(row.start + wholeMicroseconds(segment->duration), kLatestMicroseconds);
    row.track = trackNumbers[segments[k].track];
    row.timedWords = placedWords(material, row.end - row.start);
  }
  return rows;
}

}  // namespace talvoren
