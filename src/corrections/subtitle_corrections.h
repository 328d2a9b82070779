#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "drafts/subtitle_row.h"

namespace talvoren {

// A correction belongs to the subtitle it was made on, as the draft names it, never to a row
// number or a time: the editor may add, remove, move and retime subtitles around it.

struct SubtitleKey {
  std::string segment;   // the segment's id; empty for a text without a segment
  std::string material;  // the text material's id, or "#" and its place where it has none
  auto operator<=>(const SubtitleKey&) const = default;
};

SubtitleKey subtitleKeyOf(const SubtitleRow& row);

// Orders keys, and finds one by a row's ids without copying them: a draft of many rows is looked up
// row by row each time it is read.
struct SubtitleKeyOrder {
  using is_transparent = void;
  bool operator()(const SubtitleKey& a, const SubtitleKey& b) const { return a < b; }
  bool operator()(const SubtitleKey& key, const SubtitleRow& row) const;
  bool operator()(const SubtitleRow& row, const SubtitleKey& key) const;
};

// One field corrected: the draft's value it was made on, and what the user made of it.
struct FieldCorrection {
  std::string draft;
  std::string corrected;
  bool operator==(const FieldCorrection&) const = default;
};

// A subtitle's corrections: of its words, of its time range, or both.
struct SubtitleCorrection {
  std::optional<FieldCorrection> text;
  std::optional<FieldCorrection> time;
  bool empty() const { return !text && !time; }
  bool operator==(const SubtitleCorrection&) const = default;
};

// What a correction does to a row read from the draft.
enum class CorrectionFit {
  applies,   // the draft still shows what it was made on: the user's value stands
  shown,     // the draft already shows the user's value
  setAside,  // the editor has changed the value since: the editor's stands, the correction waits
};

CorrectionFit fitOf(const FieldCorrection& correction, const std::string& draftValue);

// How many corrections a reading took and how many it set aside.
struct AppliedCorrections {
  std::size_t applied = 0;
  std::size_t setAside = 0;
};

// The corrections of one timeline of one draft.
class TimelineCorrections {
 public:
  using Map = std::map<SubtitleKey, SubtitleCorrection, SubtitleKeyOrder>;

  // Writes each correction that fits into the rows read from the draft; one whose value the editor
  // has changed since is kept but not applied. Markup is no part of a row's words, so a colour or a
  // font changed in the editor disturbs nothing.
  AppliedCorrections applyTo(std::vector<SubtitleRow>& rows) const;

  // A row the user changed from `before` to `after` (the same subtitle): a field that now differs
  // from the draft's value is a correction, one brought back to it is none. A correction set aside
  // gives way to the new one, made on the value the table showed.
  void noteEdit(const SubtitleRow& before, const SubtitleRow& after);

  // Puts the draft's own value back into a row wherever a correction of it is applied, and forgets
  // the subtitle's corrections. True when the row had any.
  bool restore(SubtitleRow& row);

  bool empty() const { return corrections_.empty(); }
  // Fields corrected, a subtitle's text and time counted apart.
  std::size_t fieldCount() const;
  const Map& all() const { return corrections_; }
  void set(const SubtitleKey& key, SubtitleCorrection correction);
  bool operator==(const TimelineCorrections&) const = default;

 private:
  Map corrections_;
};

}  // namespace talvoren
