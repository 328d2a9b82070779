#pragma once

#include <string>
#include <vector>

namespace talvoren {

// What the rules that make rows need from a draft, taken out of it as they stand and nothing
// more, but for each text's words, which the markup rule finds as the draft is read: the other
// rules (order, pairing, times) work on this alone, whichever way the draft was read.

// One word of a recognised caption's "words", its times in milliseconds as they stand.
struct TimedWordFacts {
  std::string text;
  double start = 0;
  double end = 0;
};

// How a text material keeps its word timings: a list of objects {"text", "start_time",
// "end_time"} (older editors; times from the caption's own start), or an object of three parallel
// arrays "text", "start_time" and "end_time" (newer; times on the clock of the recognised media).
enum class TimedWordsForm { none, list, arrays };

struct TextMaterialFacts {
  std::string id;  // "id" when it is a string; empty otherwise
  // An "id" that is there but no string (a number, an object): it pairs with no segment, and the
  // text has no time.
  bool idOfOtherKind = false;
  // The words of its "content" (see subtitleText; an absent or null content has none), found as
  // the draft is read: the content itself, mostly style, is not kept.
  std::string words;
  std::string type;  // "type": "subtitle" for recognised or imported captions; empty when absent
  // "words", when it is whole in one of its forms: every word a string with two numbers, the
  // arrays as long as each other. Anything else counts as none.
  TimedWordsForm timedForm = TimedWordsForm::none;
  std::vector<TimedWordFacts> timedWords;
};

struct SegmentFacts {
  std::string id;  // "id" when it is a string: with its material's, what names the subtitle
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
  std::string type;  // "type": "text" for a text track; empty when absent or null
  std::vector<SegmentFacts> segments;
};

struct DraftFacts {
  // The document's top-level "id" when it is a string: the draft's own name for itself, which
  // stays when its folder is renamed or moved.
  std::string draftId;
  std::vector<TextMaterialFacts> texts;  // "materials.texts", in order
  std::vector<TrackFacts> tracks;        // "tracks", in order
  // "canvas_config" width and height, read as a segment's times are.
  double canvasWidth = 0;
  double canvasHeight = 0;
  // The top-level value is JSON of another kind than an object (null, an array, a number): no
  // draft, and so no subtitles.
  bool notAnObject = false;
};

}  // namespace talvoren
