#include "drafts/draft_facts_of_tree.h"

#include "drafts/subtitle_text.h"
#include "json/json_view.h"
#include "platform/number_text.h"

namespace talvoren {
namespace {

// Where the members of the last object read stood (see JsonView::member): the objects of one
// array share their layout.
struct MemberHints {
  uint32_t id = 0, content = 0;
  uint32_t materialId = 0, range = 0, start = 0, duration = 0;
};

double microsecondsOf(const JsonView& draft, JsonView::Node value) {
  double number = 0;
  if (draft.number(value, number)) return number;
  std::string_view text;
  return draft.stringView(value, text) ? textToNumber(text) : 0;
}

std::vector<TextMaterialFacts> textMaterials(const JsonView& draft, MemberHints& hints) {
  const JsonView::Node texts = draft.member(draft.member(draft.root(), "materials"), "texts");
  std::vector<TextMaterialFacts> materials(draft.count(texts));
  JsonScratch scratch;
  for (uint32_t k = 0; k < materials.size(); ++k) {
    const JsonView::Node material = draft.element(texts, k);
    const JsonView::Node id = draft.member(material, "id", &hints.id);
    std::string_view idText;
    if (draft.stringView(id, idText)) {
      materials[k].id = idText;
    } else {
      materials[k].idOfOtherKind = id && !draft.isNull(id);
    }
    const std::string content = draft.text(draft.member(material, "content", &hints.content));
    materials[k].words = subtitleText(content, scratch);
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
    facts.namesMaterial = !materialIdText.empty();
  } else {
    facts.namesMaterial = materialId && !draft.isNull(materialId);
  }
  const JsonView::Node range = draft.member(segment, "target_timerange", &hints.range);
  facts.start = microsecondsOf(draft, draft.member(range, "start", &hints.start));
  facts.duration = microsecondsOf(draft, draft.member(range, "duration", &hints.duration));
  return facts;
}

}  // namespace

DraftFacts draftFactsOfTree(const JsonView& draft) {
  MemberHints hints;
  DraftFacts facts;
  facts.texts = textMaterials(draft, hints);
  const JsonView::Node tracks = draft.member(draft.root(), "tracks");
  facts.tracks.resize(draft.count(tracks));
  for (uint32_t t = 0; t < facts.tracks.size(); ++t) {
    const JsonView::Node segments = draft.member(draft.element(tracks, t), "segments");
    std::vector<SegmentFacts>& out = facts.tracks[t].segments;
    out.reserve(draft.count(segments));
    for (uint32_t s = 0; s < draft.count(segments); ++s) {
      out.push_back(segmentFacts(draft, draft.element(segments, s), hints));
    }
  }
  return facts;
}

}  // namespace talvoren
