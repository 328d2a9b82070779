#include "drafts/draft_facts_of_bytes.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <atomic>
#include <future>

#include "drafts/content_words.h"
#include "drafts/second_thread.h"
#include "json/json_scanner.h"
#include "platform/file_view.h"

namespace talvoren {
namespace {

// Where `needle` last stands in `text`, npos when nowhere. Looks at sixteen places at once for the
// needle's first and last bytes, and compares the whole needle only where both are.
std::size_t lastOccurrence(std::string_view text, std::string_view needle) {
  const std::size_t size = needle.size();
  if (size == 0 || size > text.size()) return text.rfind(needle);
  std::size_t last = text.size() - size;  // the last place the needle can start
#if defined(__SSE2__)
  const __m128i first = _mm_set1_epi8(needle.front());
  const __m128i final = _mm_set1_epi8(needle.back());
  while (last >= 15) {
    const std::size_t block = last - 15;  // places block .. last
    const __m128i starts = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + block));
    const __m128i ends =
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + block + size - 1));
    unsigned both = static_cast<unsigned>(_mm_movemask_epi8(
        _mm_and_si128(_mm_cmpeq_epi8(starts, first), _mm_cmpeq_epi8(ends, final))));
    while (both) {
      const unsigned highest = 31 - static_cast<unsigned>(__builtin_clz(both));
      if (text.compare(block + highest, size, needle) == 0) return block + highest;
      both &= ~(1u << highest);
    }
    if (block == 0) return std::string_view::npos;
    last = block - 1;
  }
#endif
  return text.substr(0, last + size).rfind(needle);
}

// The readers below start each value from what it would be without the member: a member that
// repeats counts with its last value, as in the parser.

// A field read as text: a string, or nothing for null. Other kinds are left to the document.
bool readText(JsonScanner& scanner, std::string& out) {
  out.clear();
  if (scanner.peek() == JsonScanner::Kind::string) return scanner.readString(out);
  return scanner.readNull();
}

// A time in microseconds: a number as it is; null, true, false, objects and arrays count as 0.
bool readMicroseconds(JsonScanner& scanner, double& out) {
  out = 0;
  switch (scanner.peek()) {
    case JsonScanner::Kind::number:
      return scanner.readNumber(out);
    case JsonScanner::Kind::string:
      return false;  // read as a number text: the document's rule
    default:
      return scanner.skipValue();
  }
}

// A word's member of the kind it should be, a string or a number: `whole` says whether it was.
bool readWordText(JsonScanner& scanner, std::string& out, bool& whole) {
  whole = scanner.peek() == JsonScanner::Kind::string;
  return whole ? scanner.readString(out) : scanner.skipValue();
}
bool readWordTime(JsonScanner& scanner, double& out, bool& whole) {
  whole = scanner.peek() == JsonScanner::Kind::number;
  return whole ? scanner.readNumber(out) : scanner.skipValue();
}

// "words" in its list form; `whole` false when any word lacks a member or has one of another kind.
bool readTimedWordList(JsonScanner& scanner, std::vector<TimedWordFacts>& words, bool& whole) {
  return scanner.readArray([&] {
    TimedWordFacts& word = words.emplace_back();
    if (scanner.peek() != JsonScanner::Kind::object) {
      whole = false;
      return scanner.skipValue();
    }
    bool members[3] = {false, false, false};
    const bool read = scanner.readMembers({"text", "start_time", "end_time"}, [&](std::size_t k) {
      if (k == 0) return readWordText(scanner, word.text, members[0]);
      return readWordTime(scanner, k == 1 ? word.start : word.end, members[k]);
    });
    whole = whole && members[0] && members[1] && members[2];
    return read;
  });
}

// One of the parallel arrays: `whole` false unless it is an array of elements of its kind.
template <typename Item, typename ReadItem>
bool readWordArray(JsonScanner& scanner, std::vector<Item>& items, bool& whole, ReadItem readItem) {
  items.clear();
  whole = scanner.peek() == JsonScanner::Kind::array;
  if (!whole) return scanner.skipValue();
  return scanner.readArray([&] {
    bool ofKind = false;
    const bool itemRead = readItem(scanner, items.emplace_back(), ofKind);
    whole = whole && ofKind;
    return itemRead;
  });
}

// "words" in its form of three parallel arrays.
bool readTimedWordArrays(JsonScanner& scanner, std::vector<TimedWordFacts>& words, bool& whole) {
  std::vector<std::string> texts;
  std::vector<double> times[2];
  bool arrays[3] = {false, false, false};
  const bool read = scanner.readMembers({"text", "start_time", "end_time"}, [&](std::size_t k) {
    if (k == 0) return readWordArray(scanner, texts, arrays[0], readWordText);
    return readWordArray(scanner, times[k - 1], arrays[k], readWordTime);
  });
  whole = arrays[0] && arrays[1] && arrays[2] && times[0].size() == texts.size() &&
          times[1].size() == texts.size();
  if (!whole) return read;
  for (std::size_t k = 0; k < texts.size(); ++k) {
    words.push_back({std::move(texts[k]), times[0][k], times[1][k]});
  }
  return read;
}

bool readTimedWords(JsonScanner& scanner, TextMaterialFacts& material) {
  material.timedWords.clear();
  material.timedForm = TimedWordsForm::none;
  const JsonScanner::Kind kind = scanner.peek();
  if (kind != JsonScanner::Kind::array && kind != JsonScanner::Kind::object) {
    return scanner.skipValue();
  }
  bool whole = true;
  const bool read = kind == JsonScanner::Kind::array
                        ? readTimedWordList(scanner, material.timedWords, whole)
                        : readTimedWordArrays(scanner, material.timedWords, whole);
  if (!whole) {
    material.timedWords.clear();
  } else {
    material.timedForm =
        kind == JsonScanner::Kind::array ? TimedWordsForm::list : TimedWordsForm::arrays;
  }
  return read;
}

class TextMaterialReader {
 public:
  explicit TextMaterialReader(ContentWords& words) : words_(words) {}

  bool operator()(JsonScanner& scanner, TextMaterialFacts& material) {
    std::string_view content;
    const bool read =
        scanner.peek() != JsonScanner::Kind::object
            ? scanner.skipValue()
            : scanner.readMembers(
                  {"id", "content", "type", "words"},
                  [&](std::size_t k) {
                    if (k == 2) return readText(scanner, material.type);
                    if (k == 3) return readTimedWords(scanner, material);
                    return k == 0 ? readText(scanner, material.id) : skipText(scanner, content);
                  },
                  siblings_);
    words_.add(content);
    return read;
  }

 private:
  // A string's place (quotes and all), or an empty view for null; other kinds are left to the
  // document, as readText leaves them.
  bool skipText(JsonScanner& scanner, std::string_view& place) {
    place = {};
    if (scanner.peek() != JsonScanner::Kind::string) return scanner.readNull();
    const std::size_t start = scanner.offset();
    if (!scanner.skipValue()) return false;
    place = scanner.text().substr(start, scanner.offset() - start);
    return true;
  }

  ContentWords& words_;
  SiblingMembers siblings_;
};

bool readTimeRange(JsonScanner& scanner, SegmentFacts& segment) {
  segment.start = segment.duration = 0;
  if (scanner.peek() != JsonScanner::Kind::object) return scanner.skipValue();
  return scanner.readMembers({"start", "duration"}, [&](std::size_t k) {
    return readMicroseconds(scanner, k == 0 ? segment.start : segment.duration);
  });
}

class SegmentReader {
 public:
  bool operator()(JsonScanner& scanner, SegmentFacts& segment) {
    if (scanner.peek() != JsonScanner::Kind::object) return scanner.skipValue();
    const bool read = scanner.readMembers(
        {"material_id", "target_timerange"},
        [&](std::size_t k) {
          return k == 0 ? readText(scanner, segment.materialId) : readTimeRange(scanner, segment);
        },
        siblings_);
    segment.namesMaterial = !segment.materialId.empty();
    return read;
  }

 private:
  SiblingMembers siblings_;
};

template <typename Item, typename ReadItem>
bool readList(JsonScanner& scanner, std::vector<Item>& items, ReadItem readItem) {
  items.clear();
  if (scanner.peek() != JsonScanner::Kind::array) return scanner.skipValue();
  return scanner.readArray([&] { return readItem(scanner, items.emplace_back()); });
}

bool readTrack(JsonScanner& scanner, TrackFacts& track) {
  if (scanner.peek() != JsonScanner::Kind::object) return scanner.skipValue();
  return scanner.readMembers({"segments", "type"}, [&](std::size_t k) {
    if (k == 1) return readText(scanner, track.type);
    return readList(scanner, track.segments, SegmentReader());
  });
}

bool readMaterials(JsonScanner& scanner, DraftFacts& facts, ContentWords& words) {
  facts.texts.clear();
  words.restart();
  if (scanner.peek() != JsonScanner::Kind::object) return scanner.skipValue();
  return scanner.readMembers({"texts"}, [&](std::size_t) {
    words.restart();
    return readList(scanner, facts.texts, TextMaterialReader(words));
  });
}

// A large draft whose tracks the editor wrote after its materials is read by two threads: the
// second reads the tracks, which it finds from the end of the text, while the first reads
// everything else. Where it finds them is only a guess (the name may stand inside a nested object,
// or not be there at all): the first thread takes the tracks read apart only if it reaches the
// draft's own "tracks" exactly where they begin, and reads them itself otherwise. Both read with
// the same rules, so the facts are the same either way.
constexpr std::size_t kTwoThreadsFrom = 2 << 20;
// Newer editors write the tracks before the materials, after a few kilobytes of settings: there
// the first thread is at them at once, and reads them itself.
constexpr std::size_t kEarlyTracksWithin = 64 << 10;
constexpr std::string_view kTracksName = "\"tracks\":";

// Lets the helper go when the reading ends, whether or not the words were wanted.
class AbandonsOnExit {
 public:
  explicit AbandonsOnExit(ContentWords& words) : words_(words) {}
  AbandonsOnExit(const AbandonsOnExit&) = delete;
  AbandonsOnExit& operator=(const AbandonsOnExit&) = delete;
  ~AbandonsOnExit() { words_.abandon(); }

 private:
  ContentWords& words_;
};

struct TracksReadApart {
  std::size_t from = std::string_view::npos;  // where the value begins, npos when not found
  std::size_t to = 0;                         // where it ends, when read
  bool read = false;
  std::vector<TrackFacts> tracks;
};

TracksReadApart readTracksApart(std::string_view text) {
  TracksReadApart apart;
  const std::size_t name = lastOccurrence(text, kTracksName);
  if (name == std::string_view::npos) return apart;
  apart.from = text.find_first_not_of(" \t\r\n", name + kTracksName.size());
  JsonScanner scanner(text, apart.from, 1);  // a member of the top-level object
  apart.read = readList(scanner, apart.tracks, readTrack);
  apart.to = scanner.offset();
  return apart;
}

// The text's pages are asked for at once, rather than one fault at a time as the threads first read
// them: the first half by the first thread while the system wakes the second, the second half by
// whichever thread is free for it first. A small draft's are all in before the second thread runs;
// a large draft's halves come in side by side.
class PagesBroughtIn {
 public:
  explicit PagesBroughtIn(std::string_view text) : text_(text) {}

  void bringInFirstHalf() { bringIntoMemory(text_.substr(0, text_.size() / 2)); }
  void bringInSecondHalfUnlessTaken() {
    if (!taken_.exchange(true)) bringIntoMemory(text_.substr(text_.size() / 2));
  }

 private:
  const std::string_view text_;
  std::atomic<bool> taken_{false};
};

// The tracks as the second thread reads them apart, handed to the first thread when it reaches
// the draft's own. Whichever thread comes to them first has them: the first reads them itself
// when the second has not begun, so that it never waits on a thread the system has yet to run.
class TracksApart {
 public:
  explicit TracksApart(bool worthReading) : worthReading_(worthReading) {}

  // The second thread's side.
  void readUnlessTaken(std::string_view text) noexcept {
    if (!worthReading_ || claimed_.exchange(true)) return;
    try {
      promised_.set_value(readTracksApart(text));
    } catch (...) {
      promised_.set_exception(std::current_exception());
    }
  }

  // The first thread's side, at the draft's "tracks": true when the second thread read these very
  // tracks, which `tracks` then holds and the scanner has passed.
  bool take(JsonScanner& scanner, std::vector<TrackFacts>& tracks) {
    if (!worthReading_ || readHere_) return false;
    if (!apart_) {
      if (!claimed_.exchange(true)) {
        readHere_ = true;
        return false;
      }
      apart_ = future_.get();
    }
    if (!apart_->read || scanner.offset() != apart_->from) return false;
    tracks = std::move(apart_->tracks);
    apart_->read = false;  // taken
    scanner.passValueReadApart(apart_->to);
    return true;
  }

 private:
  const bool worthReading_;
  std::atomic<bool> claimed_{false};
  bool readHere_ = false;  // the first thread came first
  std::promise<TracksReadApart> promised_;
  std::future<TracksReadApart> future_ = promised_.get_future();
  std::optional<TracksReadApart> apart_;
};

// The canvas's size, read as a segment's times are.
bool readCanvas(JsonScanner& scanner, DraftFacts& facts) {
  facts.canvasWidth = facts.canvasHeight = 0;
  if (scanner.peek() != JsonScanner::Kind::object) return scanner.skipValue();
  return scanner.readMembers({"width", "height"}, [&](std::size_t k) {
    return readMicroseconds(scanner, k == 0 ? facts.canvasWidth : facts.canvasHeight);
  });
}

bool readDraft(JsonScanner& scanner, DraftFacts& facts, ContentWords& words,
               TracksApart& tracksApart) {
  if (scanner.peek() != JsonScanner::Kind::object) return scanner.skipValue();
  return scanner.readMembers({"materials", "tracks", "canvas_config"}, [&](std::size_t k) {
    if (k == 0) return readMaterials(scanner, facts, words);
    if (k == 2) return readCanvas(scanner, facts);
    return tracksApart.take(scanner, facts.tracks) || readList(scanner, facts.tracks, readTrack);
  });
}

}  // namespace

std::optional<DraftFacts> draftFactsOfBytes(std::string_view text) {
  const bool large = text.size() >= kTwoThreadsFrom;
  TracksApart tracksApart(large && text.substr(0, kEarlyTracksWithin).find(kTracksName) ==
                                       std::string_view::npos);
  ContentWords words;
  PagesBroughtIn pages(text);
  const SecondThread second(
      [&] {
        pages.bringInSecondHalfUnlessTaken();
        tracksApart.readUnlessTaken(text);
        words.help();
      },
      large);
  // However the reading ends, the helper is let go before the second thread is waited for.
  const AbandonsOnExit abandons(words);
  pages.bringInFirstHalf();
  pages.bringInSecondHalfUnlessTaken();

  JsonScanner scanner(text);
  DraftFacts facts;
  if (!readDraft(scanner, facts, words, tracksApart) || !scanner.finish()) {
    return std::nullopt;
  }
  words.finish(facts.texts);
  return facts;
}

}  // namespace talvoren
