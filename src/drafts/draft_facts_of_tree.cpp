/*
 * Reads a draft's facts from a loaded JSON value tree through JsonView: the draft id, each text
 * material's id, words, type and timed words, each track's type and segments, and the canvas size.
 * One MemberHints is made per call and handed to every material and segment lookup, so each member
 * search can begin where the same member stood in the previous object. Members of the wrong kind
 * leave the facts' defaults in place, and times and sizes that are neither numbers nor strings
 * count as 0.
 */
#include "drafts/draft_facts_of_tree.h"

#include "drafts/subtitle_text.h"
#include "json/json_view.h"
#include "platform/number_text.h"

namespace talvoren {
namespace {

// Where the members of the last object read stood (see JsonView::member): the objects of one
// array share their layout.
struct MemberHints {
  // One slot per hinted member name, passed by address to JsonView::member.
  uint32_t id = 0, content = 0, type = 0, timedWords = 0;
  uint32_t materialId = 0, range = 0, start = 0, duration = 0, segmentId = 0;
};

// A number is returned as it is, and a string goes through textToNumber. Any other kind gives 0,
// so "1080" and 1080 read alike. The canvas size is read this way too.
double microsecondsOf(const JsonView& draft, JsonView::Node value) {
  double number = 0;
  if (draft.number(value, number)) return number;
  std::string_view text;
  return draft.stringView(value, text) ? textToNumber(text) : 0;
}

// A word's member: true when it is of the kind it should be.
bool wordText(const JsonView& draft, JsonView::Node value, std::string& out) {
  std::string_view text;
  if (!draft.stringView(value, text)) return false;
  out = text;
  return true;
}

void timedWordList(const JsonView& draft, JsonView::Node list, TextMaterialFacts& material) {
  for (uint32_t k = 0; k < draft.count(list); ++k) {
    const JsonView::Node word = draft.element(list, k);
    TimedWordFacts& facts = material.timedWords.emplace_back();
    // One bad word clears the whole list and leaves timedForm as it was. With three words where
    // the second lacks end_time, the first two are added and then dropped.
    if (!wordText(draft, draft.member(word, "text"), facts.text) ||
        !draft.number(draft.member(word, "start_time"), facts.start) ||
        !draft.number(draft.member(word, "end_time"), facts.end)) {
      material.timedWords.clear();
      return;
    }
  }
  // Reached only when every word passed, so an empty array still counts as the list form.
  material.timedForm = TimedWordsForm::list;
}

void timedWordArrays(const JsonView& draft, JsonView::Node arrays, TextMaterialFacts& material) {
  const JsonView::Node texts = draft.member(arrays, "text");
  const JsonView::Node starts = draft.member(arrays, "start_time");
  const JsonView::Node ends = draft.member(arrays, "end_time");
  const uint32_t count = draft.count(texts);
  // All three must be arrays of one length. With 3 texts and 2 start times, nothing is added and
  // the form stays unset.
  if (!draft.isArray(texts) || !draft.isArray(starts) || !draft.isArray(ends) ||
      draft.count(starts) != count || draft.count(ends) != count) {
    return;
  }
  for (uint32_t k = 0; k < count; ++k) {
    TimedWordFacts& facts = material.timedWords.emplace_back();
    if (!wordText(draft, draft.element(texts, k), facts.text) ||
        !draft.number(draft.element(starts, k), facts.start) ||
        !draft.number(draft.element(ends, k), facts.end)) {
      material.timedWords.clear();
      return;
    }
  }
  material.timedForm = TimedWordsForm::arrays;
}

// Any kind other than array or object leaves the material's timed words untouched.
void timedWords(const JsonView& draft, JsonView::Node words, TextMaterialFacts& material) {
  if (draft.isArray(words)) {
    timedWordList(draft, words, material);
  } else if (draft.isObject(words)) {
    timedWordArrays(draft, words, material);
  }
}

std::vector<TextMaterialFacts> textMaterials(const JsonView& draft, MemberHints& hints) {
  const JsonView::Node texts = draft.member(draft.member(draft.root(), "materials"), "texts");
  std::vector<TextMaterialFacts> materials(draft.count(texts));
  // Shared by all materials, so subtitleText reuses its buffers.
  JsonScratch scratch;
  for (uint32_t k = 0; k < materials.size(); ++k) {
    const JsonView::Node material = draft.element(texts, k);
    const JsonView::Node id = draft.member(material, "id", &hints.id);
    std::string_view idText;
    if (draft.stringView(id, idText)) {
      materials[k].id = idText;
    } else {
      // True only for an id that is present but neither a string nor null, such as a number.
      materials[k].idOfOtherKind = id && !draft.isNull(id);
    }
    const std::string content = draft.text(draft.member(material, "content", &hints.content));
    materials[k].words = subtitleText(content, scratch);
    materials[k].type = draft.text(draft.member(material, "type", &hints.type));
    timedWords(draft, draft.member(material, "words", &hints.timedWords), materials[k]);
  }
  return materials;
}

SegmentFacts segmentFacts(const JsonView& draft, JsonView::Node segment, MemberHints& hints) {
  SegmentFacts facts;
  if (!draft.isObject(segment)) {
    facts.isSegment = false;
    return facts;
  }
  const JsonView::Node materialId = draft.member(segment, "material_id", &hints.materialId);
  std::string_view materialIdText;
  if (draft.stringView(materialId, materialIdText)) {
    facts.materialId = materialIdText;
    // An empty string names no material, while a present non-null id of another kind still counts
    // as naming one.
    facts.namesMaterial = !materialIdText.empty();
  } else {
    facts.namesMaterial = materialId && !draft.isNull(materialId);
  }
  std::string_view idText;
  if (draft.stringView(draft.member(segment, "id", &hints.segmentId), idText)) facts.id = idText;
  const JsonView::Node range = draft.member(segment, "target_timerange", &hints.range);
  facts.start = microsecondsOf(draft, draft.member(range, "start", &hints.start));
  facts.duration = microsecondsOf(draft, draft.member(range, "duration", &hints.duration));
  return facts;
}

}  // namespace

DraftFacts draftFactsOfTree(const JsonView& draft) {
  MemberHints hints;
  DraftFacts facts;
  std::string_view draftId;
  if (draft.stringView(draft.member(draft.root(), "id"), draftId)) facts.draftId = draftId;
  facts.texts = textMaterials(draft, hints);
  const JsonView::Node tracks = draft.member(draft.root(), "tracks");
  // Each track gets its type and one SegmentFacts per element of "segments". An element that is no
  // object is kept but marked as no segment.
  facts.tracks.resize(draft.count(tracks));
  for (uint32_t t = 0; t < facts.tracks.size(); ++t) {
    const JsonView::Node track = draft.element(tracks, t);
    facts.tracks[t].type = draft.text(draft.member(track, "type"));
    const JsonView::Node segments = draft.member(track, "segments");
    std::vector<SegmentFacts>& out = facts.tracks[t].segments;
    out.reserve(draft.count(segments));
    for (uint32_t s = 0; s < draft.count(segments); ++s) {
      out.push_back(segmentFacts(draft, draft.element(segments, s), hints));
    }
  }
  const JsonView::Node canvas = draft.member(draft.root(), "canvas_config");
  facts.canvasWidth = microsecondsOf(draft, draft.member(canvas, "width"));
  facts.canvasHeight = microsecondsOf(draft, draft.member(canvas, "height"));
  return facts;
}

}  // namespace talvoren
