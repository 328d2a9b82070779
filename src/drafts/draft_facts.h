#pragma once

#include <string>
#include <vector>

namespace talvoren {

// What the rules that make rows need from a draft, taken out of it as they stand and nothing
// more, but for each text's words, which the markup rule finds as the draft is read: the other
// rules (order, pairing, times) work on this alone, whichever way the draft was read.

struct TextMaterialFacts {
  std::string id;  // "id" when it is a string; empty otherwise
  // An "id" that is there but no string (a number, an object): it pairs with no segment, and the
  // text has no time.
  bool idOfOtherKind = false;
  // The words of its "content" (see subtitleText; an absent or null content has none), found as
  // the draft is read: the content itself, mostly style, is not kept.
  std::string words;
};

struct SegmentFacts {
  // An element of "segments" that is not an object is no segment: it keeps its place in the
  // track, but no text takes its time.
  bool isSegment = true;
  // Whether the segment names a material at all: a "material_id" that is neither absent, null
  // nor empty. Drafts written before materials had ids name none.
  bool namesMaterial = false;
  std::string materialId;  // when it is a string; only a string pairs with a text's id
  // "target_timerange" start and duration in microseconds: a number as it is, a text as the
  // number it begins with, anything else (absent included) 0.
  double start = 0;
  double duration = 0;
};

struct TrackFacts {
  std::vector<SegmentFacts> segments;
};

struct DraftFacts {
  std::vector<TextMaterialFacts> texts;  // "materials.texts", in order
  std::vector<TrackFacts> tracks;        // "tracks", in order
};

}  // namespace talvoren
