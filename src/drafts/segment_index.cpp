/*
 * Indexes every track's segments by "material_id" and reads a segment's start and duration as
 * text. The constructor counts the segments first for one reservation, then fills the map in track
 * order.
 */
#include "drafts/segment_index.h"

namespace talvoren {

SegmentTimes segmentTimes(const JsonView& draft, JsonView::Node segment, SegmentHints& hints) {
  const JsonView::Node range = draft.member(segment, "target_timerange", &hints.range);
  return {draft.text(draft.member(range, "start", &hints.start)),
          draft.text(draft.member(range, "duration", &hints.duration))};
}

SegmentIndex::SegmentIndex(const JsonView& draft) {
  const JsonView::Node tracks = draft.member(draft.root(), "tracks");
  std::size_t total = 0;
  for (uint32_t t = 0; t < draft.count(tracks); ++t) {
    total += draft.count(draft.member(draft.element(tracks, t), "segments"));
  }
  byMaterial_.reserve(total);
  uint32_t idHint = 0;
  for (uint32_t t = 0; t < draft.count(tracks); ++t) {
    const JsonView::Node segments = draft.member(draft.element(tracks, t), "segments");
    for (uint32_t s = 0; s < draft.count(segments); ++s) {
      const JsonView::Node segment = draft.element(segments, s);
      const JsonView::Node idValue = draft.member(segment, "material_id", &idHint);
      std::string_view id;
      if (!idValue) continue;
      // A numeric id gets a text copy in the deque, whose elements never move as it grows, so
      // views into it stay valid as map keys.
      if (!draft.stringView(idValue, id)) id = numberIds_.emplace_back(draft.text(idValue));
      // try_emplace keeps an earlier entry, so the first segment in track order wins; an empty id
      // is skipped.
      if (!id.empty()) byMaterial_.try_emplace(id, segment);
    }
  }
}

JsonView::Node SegmentIndex::find(std::string_view materialId) const {
  const auto found = byMaterial_.find(materialId);
  return found == byMaterial_.end() ? nullptr : found->second;
}

}  // namespace talvoren
