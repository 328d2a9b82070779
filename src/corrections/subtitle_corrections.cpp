#include "corrections/subtitle_corrections.h"

namespace talvoren {
namespace {

// The row's value of a field: its words or its time range.
using Field = std::string SubtitleRow::*;
using Slot = std::optional<FieldCorrection> SubtitleCorrection::*;

struct FieldOfRow {
  Field value;
  Slot correction;
};
constexpr FieldOfRow kFields[] = {{&SubtitleRow::text, &SubtitleCorrection::text},
                                  {&SubtitleRow::timeRange, &SubtitleCorrection::time}};

// Applies one field's correction to the row; counts it where it fits.
void applyField(const std::optional<FieldCorrection>& correction, std::string& value,
                AppliedCorrections& count) {
  if (!correction) return;
  switch (fitOf(*correction, value)) {
    case CorrectionFit::applies:
      value = correction->corrected;
      ++count.applied;
      break;
    case CorrectionFit::shown:
      ++count.applied;
      break;
    case CorrectionFit::setAside:
      ++count.setAside;
      break;
  }
}

// The correction after a field went from `before` to `after` in the table.
std::optional<FieldCorrection> editedField(const std::optional<FieldCorrection>& kept,
                                           const std::string& before, const std::string& after) {
  // Made on what the draft showed: an applied correction keeps the draft's value it was made on,
  // a set-aside one (or none) starts from what the table showed before the edit.
  const bool applied = kept && kept->corrected == before;
  const std::string& draft = applied ? kept->draft : before;
  if (after == draft) return std::nullopt;
  return FieldCorrection{draft, after};
}

// A row's ids as a key's parts; a material without an id is known by its place, "#" and its
// number, spelt into `placeText`.
std::pair<std::string_view, std::string_view> rowKeyParts(const SubtitleRow& row,
                                                          std::string& placeText) {
  if (!row.materialId.empty()) return {row.segmentId, row.materialId};
  placeText = '#';
  placeText += std::to_string(row.materialPlace);
  return {row.segmentId, placeText};
}

}  // namespace

bool SubtitleKeyOrder::operator()(const SubtitleKey& key, const SubtitleRow& row) const {
  std::string place;
  return std::pair<std::string_view, std::string_view>(key.segment, key.material) <
         rowKeyParts(row, place);
}

bool SubtitleKeyOrder::operator()(const SubtitleRow& row, const SubtitleKey& key) const {
  std::string place;
  return rowKeyParts(row, place) <
         std::pair<std::string_view, std::string_view>(key.segment, key.material);
}

SubtitleKey subtitleKeyOf(const SubtitleRow& row) {
  std::string place;
  const auto [segment, material] = rowKeyParts(row, place);
  return {std::string(segment), std::string(material)};
}

CorrectionFit fitOf(const FieldCorrection& correction, const std::string& draftValue) {
  if (draftValue == correction.draft) return CorrectionFit::applies;
  if (draftValue == correction.corrected) return CorrectionFit::shown;
  return CorrectionFit::setAside;
}

AppliedCorrections TimelineCorrections::applyTo(std::vector<SubtitleRow>& rows) const {
  AppliedCorrections count;
  if (corrections_.empty()) return count;
  for (SubtitleRow& row : rows) {
    const auto found = corrections_.find(row);
    if (found == corrections_.end()) continue;
    for (const FieldOfRow& field : kFields)
      applyField(found->second.*field.correction, row.*field.value, count);
  }
  return count;
}

void TimelineCorrections::noteEdit(const SubtitleRow& before, const SubtitleRow& after) {
  const SubtitleKey key = subtitleKeyOf(before);
  const auto found = corrections_.find(key);
  SubtitleCorrection correction =
      found == corrections_.end() ? SubtitleCorrection{} : found->second;
  bool changed = false;
  for (const FieldOfRow& field : kFields) {
    if (before.*field.value == after.*field.value) continue;
    correction.*field.correction =
        editedField(correction.*field.correction, before.*field.value, after.*field.value);
    changed = true;
  }
  if (changed) set(key, std::move(correction));
}

bool TimelineCorrections::restore(SubtitleRow& row) {
  const auto found = corrections_.find(subtitleKeyOf(row));
  if (found == corrections_.end()) return false;
  for (const FieldOfRow& field : kFields) {
    const std::optional<FieldCorrection>& correction = found->second.*field.correction;
    if (correction && row.*field.value == correction->corrected)
      row.*field.value = correction->draft;
  }
  corrections_.erase(found);
  return true;
}

std::size_t TimelineCorrections::fieldCount() const {
  std::size_t count = 0;
  for (const auto& [key, correction] : corrections_)
    count += (correction.text ? 1 : 0) + (correction.time ? 1 : 0);
  return count;
}

void TimelineCorrections::set(const SubtitleKey& key, SubtitleCorrection correction) {
  if (correction.empty()) {
    corrections_.erase(key);
  } else {
    corrections_[key] = std::move(correction);
  }
}

}  // namespace talvoren
