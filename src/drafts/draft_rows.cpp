#include "drafts/draft_rows.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>
#include <string_view>
#include <functional>

#include "drafts/time_range.h"

namespace talvoren {
namespace {

// Drafts without material ids keep their text segments, in material order, on this track.
constexpr std::size_t kPositionalTrack = 1;

// Sorts after every start a segment can have.
constexpr int64_t kNoSegment = std::numeric_limits<int64_t>::max();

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
    for (const TrackFacts& track : facts.tracks) {
      for (const SegmentFacts& segment : track.segments) {
        if (!segment.materialId.empty()) add(segment);
      }
    }
  }

  const SegmentFacts* find(std::string_view id) const {
    const std::size_t hash = std::hash<std::string_view>()(id);
    for (std::size_t at = hash & mask();; at = (at + 1) & mask()) {
      const Slot& slot = slots_[at];
      if (!slot.segment) return nullptr;
      if (slot.hash == hash && slot.segment->materialId == id) return slot.segment;
    }
  }

 private:
  struct Slot {
    std::size_t hash = 0;
    const SegmentFacts* segment = nullptr;  // none: the slot is free
  };

  std::size_t mask() const { return slots_.size() - 1; }

  void add(const SegmentFacts& segment) {
    const std::size_t hash = std::hash<std::string_view>()(segment.materialId);
    for (std::size_t at = hash & mask();; at = (at + 1) & mask()) {
      Slot& slot = slots_[at];
      if (!slot.segment) {
        slot = {hash, &segment};
        return;
      }
      if (slot.hash == hash && slot.segment->materialId == segment.materialId) return;  // first
    }
  }

  std::vector<Slot> slots_;
};

const SegmentFacts* rowSegment(const DraftFacts& facts, const SegmentsByMaterial& index,
                               std::size_t k) {
  if (facts.texts[k].idOfOtherKind) return nullptr;
  const std::string& id = facts.texts[k].id;
  if (!id.empty()) {
    if (const SegmentFacts* named = index.find(id)) return named;
  }
  if (facts.tracks.size() <= kPositionalTrack) return nullptr;
  const std::vector<SegmentFacts>& positional = facts.tracks[kPositionalTrack].segments;
  return k < positional.size() && positional[k].isSegment && !positional[k].namesMaterial
             ? &positional[k]
             : nullptr;
}

}  // namespace

std::vector<SubtitleRow> subtitleRows(DraftFacts facts) {
  const std::size_t count = facts.texts.size();
  const SegmentsByMaterial index(facts);
  std::vector<const SegmentFacts*> segments(count);
  // Each row's start and place among the materials: in that order, rows of equal start keep
  // their materials' order.
  std::vector<std::pair<int64_t, std::size_t>> order(count);
  for (std::size_t k = 0; k < count; ++k) {
    segments[k] = rowSegment(facts, index, k);
    order[k] = {segments[k] ? wholeMicroseconds(segments[k]->start) : kNoSegment, k};
  }
  std::sort(order.begin(), order.end());
  std::vector<SubtitleRow> rows;
  rows.reserve(count);
  for (const auto& [start, k] : order) {
    const SegmentFacts* segment = segments[k];
    rows.push_back(
        {segment ? timeRangeText(segment->start, segment->duration) : timeRangeText(0, 0),
         std::move(facts.texts[k].words)});
  }
  return rows;
}

}  // namespace talvoren
