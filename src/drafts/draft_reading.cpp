#include "drafts/draft_reading.h"

#include <functional>
#include <new>
#include <optional>

#include "drafts/draft_facts_reading.h"
#include "drafts/draft_rows.h"
#include "drafts/draft_timelines.h"
#include "drafts/encryption_guess.h"
#include "json/json_document.h"
#include "json/json_view.h"
#include "platform/file_view.h"
#include "platform/number_text.h"
#include "platform/system_message.h"
#include "platform/text_encoding.h"

namespace talvoren {
namespace {

void pass(const ReadingProbe& probe, ReadingStep step) {
  if (probe) probe(step);
}

DraftReading unreadable(std::string reason) {
  DraftReading reading;
  reading.outcome = DraftOutcome::unreadable;
  reading.reason = std::move(reason);
  return reading;
}

DraftReading tooLarge(uint64_t size) {
  DraftReading reading = unreadable({});
  reading.tooLargeSize = size;
  return reading;
}

// The draft file of the folder: the first of the candidates that exists, by its path relative to
// the folder too, as the messages name it.
struct DraftFile {
  std::string path;
  FileViewResult file;
  std::string relative;
};

DraftFile draftFile(const std::string& folder, const std::vector<std::string>& candidates) {
  DraftFile draft;
  for (const std::string& relative : candidates) {
    draft = {pathInDraft(folder, relative),
             viewWholeFile(pathInDraft(folder, relative), kLargestJsonText), relative};
    if (draft.file.status != FileReadStatus::missing) break;
  }
  return draft;
}

DraftReading notAnObject(std::size_t replacedBytes) {
  DraftReading reading;
  reading.outcome = DraftOutcome::noSubtitles;
  reading.notAnObject = true;
  reading.replacedBytes = replacedBytes;
  return reading;
}

// A load that left the document without a value: out of memory, a JSON text whose value is null
// (a string holding null, read once more), or a text that is no JSON, told by its bytes.
DraftReading readingOfFailedLoad(std::string_view bytes, LoadedText loaded,
                                 const ScriptError& error) {
  if (loaded == LoadedText::outOfMemory) return unreadable(outOfMemoryMessage());
  if (loaded == LoadedText::nullValue) return notAnObject(0);
  DraftReading reading;
  reading.outcome = outcomeOfBytesNotJson(bytes);
  if (reading.outcome == DraftOutcome::notJson) {
    reading.errorLine = error.line;
    reading.errorColumn = error.column;
    reading.errorDescription = error.description;
  }
  return reading;
}

DraftReading notUtf8() {
  DraftReading reading;
  reading.outcome = DraftOutcome::notUtf8;
  return reading;
}

// A size in whole pixels, or 0 for one no canvas can have.
int pixels(double size) {
  return size >= 1 && size <= 1 << 16 ? static_cast<int>(size) : 0;
}

DraftCanvas canvasOf(const DraftFacts& facts) {
  const DraftCanvas canvas{pixels(facts.canvasWidth), pixels(facts.canvasHeight)};
  return canvas.width && canvas.height ? canvas : DraftCanvas{};
}

// The draft file's text: its bytes up to the first zero byte, as the editor's text conversion
// reads them; a file padded with zeros after its JSON reads as that JSON.
std::string_view textUntilZero(std::string_view bytes) {
  return bytes.substr(0, bytes.find('\0'));
}

DraftReading readLoadingBytes(std::string_view bytes, JsonDocument& document,
                              const ReadingProbe& probe) {
  if (bytes.size() > kLargestJsonText) return tooLarge(bytes.size());
  // The one-pass reader first, on the bytes as they are: the draft holds no zero byte unless the
  // reader stops, and only then is it looked for.
  std::optional<DraftFacts> facts = draftFactsOfBytes(bytes);
  const std::string_view text = facts ? bytes : textUntilZero(bytes);
  if (!facts && text.size() < bytes.size()) facts = draftFactsOfBytes(text);
  // The one-pass reader takes only UTF-8 text, so that bytes are replaced on the document's way
  // alone, and counted where they are.
  std::size_t replacedBytes = 0;
  if (facts) {
    pass(probe, ReadingStep::textLoaded);
    document.load({});  // read without it: the document holds no draft
  } else {
    // The one-pass reader leaves this text to the document, which also says what is wrong.
    ScriptError error;
    // Only a draft with broken bytes pays for a mended copy.
    const bool utf8 = isUtf8Text(text);
    const bool loaded = utf8 ? document.load(std::string(text), false, &error)
                             : document.load(utf8TextUntilZero(text, replacedBytes), false, &error);
    pass(probe, ReadingStep::textLoaded);
    if (!loaded) return readingOfFailedLoad(bytes, document.loadedText(), error);
    // A few broken bytes read as replacement characters; a draft in another encoding would read
    // as nothing else.
    if (!utf8 && mostlyNotUtf8(bytes)) {
      document.load({});
      return notUtf8();
    }
    facts = draftFactsOfTree(JsonView(document));
  }
  if (facts->notAnObject) return notAnObject(replacedBytes);
  pass(probe, ReadingStep::factsTaken);
  DraftReading reading;
  reading.replacedBytes = replacedBytes;
  reading.canvas = canvasOf(*facts);
  reading.draftId = facts->draftId;
  reading.rows = subtitleRows(std::move(*facts));
  pass(probe, ReadingStep::rowsMade);
  reading.outcome = reading.rows.empty() ? DraftOutcome::noSubtitles : DraftOutcome::rowsRead;
  return reading;
}

// Running out of memory leaves the document holding no draft, so that what the draft took is
// given back at once.
DraftReading outOfMemory(JsonDocument& document) {
  document.load({});
  return unreadable(outOfMemoryMessage());
}

}  // namespace

DraftOutcome outcomeOfBytesNotJson(std::string_view bytes) {
  if (isEmptyOrZeros(bytes)) return DraftOutcome::empty;
  if (looksUtf16(bytes)) return DraftOutcome::notUtf8;
  if (looksEncrypted(bytes)) return DraftOutcome::looksEncrypted;
  return DraftOutcome::notJson;
}

std::string draftFilePath(const std::string& folder) {
  return pathInDraft(folder, kDraftFileName);
}

std::string readFilePath(const std::string& folder, const DraftReading& reading) {
  return pathInDraft(folder, reading.fileName);
}

namespace {

// The name of the file at the end of `path`, as the messages name it.
std::string fileNameOf(const std::string& path) {
  const std::size_t separator = path.find_last_of("/\\");
  return separator == std::string::npos ? path : path.substr(separator + 1);
}

// `relative` is set to the name of the file read.
DraftReading readDraftAgainIfChanged(const std::function<DraftFile()>& open, JsonDocument& document,
                                     const ReadingProbe& probe, std::string& relative) {
  try {
    for (int reads = 1;; ++reads) {
      const DraftFile draft = open();
      relative = draft.relative;
      const FileViewResult& file = draft.file;
      pass(probe, ReadingStep::fileRead);
      if (file.status == FileReadStatus::read) {
        DraftReading reading = readLoadingBytes(file.view.bytes(), document, probe);
        if (file.view.intact() && fileIdentity(draft.path) == file.identity) return reading;
        document.load({});
        // Another program wrote the file meanwhile, cutting it short maybe: what was read is not
        // one draft. The editor saves in place: once it is done, a second read finds it whole.
        if (reads < 2) continue;
        DraftReading changed;
        changed.outcome = DraftOutcome::changedWhileRead;
        return changed;
      }
      document.load({});  // the document holds no draft, as after any failed load
      if (file.status == FileReadStatus::missing) return {};
      if (file.status == FileReadStatus::tooLarge) return tooLarge(file.size);
      return unreadable(file.reason);
    }
  } catch (const std::bad_alloc&) {
    return outOfMemory(document);
  }
}

DraftReading readDraft(const std::function<DraftFile()>& open, JsonDocument& document,
                       const ReadingProbe& probe) {
  std::string relative;
  DraftReading reading = readDraftAgainIfChanged(open, document, probe, relative);
  if (!relative.empty()) reading.fileName = relative;
  return reading;
}

DraftReading readDraftCandidates(const std::string& folder, std::vector<std::string> candidates,
                                 JsonDocument& document, const ReadingProbe& probe) {
  DraftReading reading = readDraft([&] { return draftFile(folder, candidates); }, document, probe);
  if (reading.outcome == DraftOutcome::noFile) reading.lookedFor = std::move(candidates);
  return reading;
}

}  // namespace

DraftReading readDraftFolder(const std::string& folder, JsonDocument& document,
                             const ReadingProbe& probe) {
  return readDraftCandidates(folder, draftFileCandidates(folder), document, probe);
}

DraftReading readDraftTimeline(const std::string& folder, const std::string& timelineId,
                               JsonDocument& document) {
  return readDraftCandidates(folder, draftFileCandidates(folder, timelineId), document, {});
}

DraftReading readDraftFile(const std::string& file, JsonDocument& document,
                           const ReadingProbe& probe) {
  return readDraft(
      [&] {
        return DraftFile{file, viewWholeFile(file, kLargestJsonText), fileNameOf(file)};
      },
      document, probe);
}

DraftReading readDraftBytes(const Bytes& bytes, JsonDocument& document, const ReadingProbe& probe) {
  try {
    return readLoadingBytes(bytes, document, probe);
  } catch (const std::bad_alloc&) {
    return outOfMemory(document);
  }
}

}  // namespace talvoren
