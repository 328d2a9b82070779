// The whole road of a draft: file bytes -> rows -> export bytes in both layouts. No input may
// crash or hang, and what comes out must keep the shapes the table and the files rely on. The
// one-pass reader must agree with the document on every text it takes on.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "drafts/draft_facts_reading.h"
#include "drafts/draft_reading.h"
#include "export/export_text.h"
#include "json/json_document.h"
#include "json/json_view.h"
#include "platform/text_encoding.h"
#include "platform/utf8.h"

namespace {

using namespace talvoren;

void require(bool condition) {
  if (!condition) __builtin_trap();
}

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// HH:MM:SS,mmm with two or more digits of hours and minutes and seconds below 60, whatever the
// draft held where times belong.
bool isTimestamp(std::string_view text) {
  if (text.size() < 12) return false;
  const std::size_t hours = text.size() - 10;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const std::size_t fromEnd = text.size() - i;
    const char expected = fromEnd == 10 || fromEnd == 7 ? ':' : fromEnd == 4 ? ',' : '0';
    if (expected == '0' ? !isDigit(text[i]) : text[i] != expected) return false;
  }
  const bool sixtyMinutesAtMost = text[hours + 1] <= '5' && text[hours + 4] <= '5';
  return sixtyMinutesAtMost && (hours == 2 || text[0] != '0');
}

// Rows with a segment come in the order of their starts, then those without one, whose time
// range is all zeros. Equal-length hours compare as text; more digits of hours are later.
bool isInTimeOrder(const std::vector<SubtitleRow>& rows) {
  constexpr std::string_view kNoSegment = "00:00:00,000 --> 00:00:00,000";
  std::string_view previous;
  bool untimedTail = false;
  for (const SubtitleRow& row : rows) {
    const std::string_view start =
        std::string_view(row.timeRange).substr(0, row.timeRange.find(' '));
    const bool earlier =
        start.size() < previous.size() || (start.size() == previous.size() && start < previous);
    if (earlier) untimedTail = true;
    if (untimedTail && row.timeRange != kNoSegment) return false;
    previous = start;
  }
  return true;
}

bool sameFacts(const DraftFacts& a, const DraftFacts& b) {
  if (a.texts.size() != b.texts.size() || a.tracks.size() != b.tracks.size() ||
      a.draftId != b.draftId || a.notAnObject != b.notAnObject) {
    return false;
  }
  for (std::size_t k = 0; k < a.texts.size(); ++k) {
    const TextMaterialFacts& x = a.texts[k];
    const TextMaterialFacts& y = b.texts[k];
    if (x.id != y.id || x.idOfOtherKind != y.idOfOtherKind || x.words != y.words ||
        x.type != y.type || x.timedForm != y.timedForm ||
        x.timedWords.size() != y.timedWords.size()) {
      return false;
    }
    for (std::size_t w = 0; w < x.timedWords.size(); ++w) {
      if (x.timedWords[w].text != y.timedWords[w].text ||
          x.timedWords[w].start != y.timedWords[w].start ||
          x.timedWords[w].end != y.timedWords[w].end) {
        return false;
      }
    }
  }
  if (a.canvasWidth != b.canvasWidth || a.canvasHeight != b.canvasHeight) return false;
  for (std::size_t t = 0; t < a.tracks.size(); ++t) {
    if (a.tracks[t].type != b.tracks[t].type) return false;
    const auto& x = a.tracks[t].segments;
    const auto& y = b.tracks[t].segments;
    if (x.size() != y.size()) return false;
    for (std::size_t s = 0; s < x.size(); ++s) {
      if (x[s].isSegment != y[s].isSegment || x[s].namesMaterial != y[s].namesMaterial ||
          x[s].materialId != y[s].materialId || x[s].start != y[s].start ||
          x[s].duration != y[s].duration) {
        return false;
      }
    }
  }
  return true;
}

// Whatever the one-pass reader takes on, the document loads, with the same facts.
void requireTheReadersAgree(const Bytes& bytes) {
  if (!isUtf8Text(bytes)) return;  // the one-pass reader is only asked about UTF-8 texts
  const std::optional<DraftFacts> scanned = draftFactsOfBytes(bytes);
  if (!scanned) return;
  JsonDocument document;
  document.load(bytes);
  require(document.loadedText() == LoadedText::value ||
          document.loadedText() == LoadedText::nullValue);
  require(sameFacts(*scanned, draftFactsOfTree(JsonView(document))));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const Bytes bytes(reinterpret_cast<const char*>(data), size);
  JsonDocument document;
  const DraftReading reading = readDraftBytes(bytes, document);
  require((reading.outcome == DraftOutcome::rowsRead) == !reading.rows.empty());
  for (const SubtitleRow& row : reading.rows) {
    const std::size_t arrow = row.timeRange.find(" --> ");
    require(arrow != std::string::npos);
    require(isTimestamp(std::string_view(row.timeRange).substr(0, arrow)));
    require(isTimestamp(std::string_view(row.timeRange).substr(arrow + 5)));
    require(wellFormedUtf8(row.text) == row.text);  // every text of the table is UTF-8
  }
  require(isInTimeOrder(reading.rows));
  requireTheReadersAgree(bytes);
  for (int style : {0, 1}) {
    const std::string text = buildExportText(reading.rows, style);
    const Bytes file = exportFileBytes(text);
    require(file.size() == text.size() + 3 && file.starts_with("\xEF\xBB\xBF"));
    if (reading.rows.empty()) require(text.empty());
    if (style == 1 && !reading.rows.empty()) require(text.starts_with("1\r\n"));
  }
  for (int style = kWebVttStyle; style <= kJsonStyle; ++style) {
    const Bytes file = exportFileBytes(reading.rows, style, reading.canvas);
    if (style == kJsonStyle) require(JsonDocument().load(file));
  }
  return 0;
}
