#include "drafts/draft_rows.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <numeric>
#include <string_view>
#include <unordered_map>

#include "drafts/second_thread.h"
#include "drafts/subtitle_text.h"
#include "drafts/time_range.h"
#include "json/json_view.h"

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

// Each text material's row, in material order. Every row is its own affair, so a large draft has
// its rows made by two threads, half each.
constexpr std::size_t kTwoThreadsFrom = 4096;

std::vector<SubtitleRow> rowsInMaterialOrder(const std::vector<TextMaterialFacts>& texts,
                                             const std::vector<const SegmentFacts*>& segments) {
  std::vector<SubtitleRow> rows(texts.size());
  auto makeRows = [&](std::size_t first, std::size_t last) {
    JsonScratch scratch;
    for (std::size_t k = first; k < last; ++k) {
      const SegmentFacts* segment = segments[k];
      rows[k] = {segment ? timeRangeText(segment->start, segment->duration) : timeRangeText(0, 0),
                 subtitleText(texts[k].content, scratch)};
    }
  };
  const std::size_t half = texts.size() / 2;
  auto secondHalf = onSecondThread([&] { makeRows(half, texts.size()); },
                                   texts.size() >= kTwoThreadsFrom);
  makeRows(0, half);
  secondHalf.get();
  return rows;
}

}  // namespace

std::vector<SubtitleRow> subtitleRows(const DraftFacts& facts) {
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
  std::vector<SubtitleRow> byMaterial = rowsInMaterialOrder(facts.texts, segments);
  std::vector<SubtitleRow> rows;
  rows.reserve(count);
  for (const std::size_t k : order) rows.push_back(std::move(byMaterial[k]));
  return rows;
}

}  // namespace talvoren
