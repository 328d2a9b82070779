#include "drafts/draft_rows.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <numeric>
#include <string_view>
#include <unordered_map>

#include "drafts/time_range.h"

namespace talvoren {
namespace {

// Drafts without material ids keep their text segments, in material order, on this track.
constexpr std::size_t kPositionalTrack = 1;

// Sorts after every start a segment can have.
constexpr int64_t kNoSegment = std::numeric_limits<int64_t>::max();

using SegmentsByMaterial = std::unordered_map<std::string_view, const SegmentFacts*>;

SegmentsByMaterial segmentsByMaterial(const DraftFacts& facts) {
  SegmentsByMaterial index;
  for (const TrackFacts& track : facts.tracks) {
    for (const SegmentFacts& segment : track.segments) {
      if (segment.namesMaterial) index.try_emplace(segment.materialId, &segment);
    }
  }
  return index;
}

const SegmentFacts* rowSegment(const DraftFacts& facts, const SegmentsByMaterial& index,
                               std::size_t k) {
  const std::string& id = facts.texts[k].id;
  if (!id.empty()) {
    if (const auto named = index.find(id); named != index.end()) return named->second;
  }
  if (facts.tracks.size() <= kPositionalTrack) return nullptr;
  const std::vector<SegmentFacts>& positional = facts.tracks[kPositionalTrack].segments;
  return k < positional.size() && !positional[k].namesMaterial ? &positional[k] : nullptr;
}

}  // namespace

std::vector<SubtitleRow> subtitleRows(DraftFacts facts) {
  const std::size_t count = facts.texts.size();
  const SegmentsByMaterial index = segmentsByMaterial(facts);
  std::vector<const SegmentFacts*> segments(count);
  std::vector<int64_t> starts(count);
  for (std::size_t k = 0; k < count; ++k) {
    segments[k] = rowSegment(facts, index, k);
    starts[k] = segments[k] ? wholeMicroseconds(segments[k]->start) : kNoSegment;
  }
  std::vector<std::size_t> order(count);
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return starts[a] < starts[b]; });
  std::vector<SubtitleRow> rows;
  rows.reserve(count);
  for (const std::size_t k : order) {
    const SegmentFacts* segment = segments[k];
    rows.push_back(
        {segment ? timeRangeText(segment->start, segment->duration) : timeRangeText(0, 0),
         std::move(facts.texts[k].words)});
  }
  return rows;
}

}  // namespace talvoren
