/*
 * Remembers, for each path the program wrote, the size, the write time and an FNV-1a digest of the
 * bytes. The record is loaded from a JSON file on construction and written back by store. standing
 * compares what is on disk with the bytes about to be written and with the remembered entry. This
 * tells the program's own unchanged output apart from a file changed since or never written by it.
 * noteWritten adds or replaces an entry, numbering each in write order so that store keeps only
 * the newest kKeptFiles; the mutex guards the entries and that counter.
 */
#include "corrections/written_files.h"

#include <algorithm>
#include <charconv>

#include "json/json_document.h"
#include "json/json_view.h"
#include "json/json_writer.h"
#include "platform/file_bytes.h"
#include "platform/file_times.h"
#include "platform/path_parts.h"

namespace talvoren {
namespace {

constexpr char kFormatName[] = "talvoren written files";
// A record above 256 MiB is not read, and the program starts with an empty record.
constexpr uint64_t kLargestRecord = 256u << 20;

// A missing, non-numeric or negative value reads as 0; the cast cuts a fraction toward zero.
uint64_t numberOf(const JsonView& view, JsonView::Node node) {
  double number = 0;
  return view.number(node, number) && number >= 0 ? static_cast<uint64_t>(number) : 0;
}

}  // namespace

std::string digestText(uint64_t digest) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text(16, '0');
  // Digits fill from the right, four bits each, so leading zeros stay: 255 becomes
  // "00000000000000ff".
  for (std::size_t k = 16; k-- > 0; digest >>= 4) text[k] = kDigits[digest & 15];
  return text;
}

uint64_t bytesDigest(std::string_view bytes) {
  // FNV-1a over the bytes: enough to see a change made by hand or by another program.
  uint64_t hash = 0xcbf29ce484222325ull;
  for (const char c : bytes) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
  return hash;
}

WrittenFiles::WrittenFiles(std::string recordPath) : recordPath_(std::move(recordPath)) {
  if (!recordPath_.empty()) load();
}

void WrittenFiles::load() {
  const FileContents contents = readWholeFile(recordPath_, kLargestRecord);
  if (contents.status != FileReadStatus::read) return;
  JsonDocument document;
  if (!document.load(contents.bytes)) return;
  const JsonView view(document);
  if (view.text(view.member(view.root(), "format")) != kFormatName) return;
  const JsonView::Node files = view.member(view.root(), "files");
  for (uint32_t k = 0; k < view.count(files); ++k) {
    const JsonView::Node file = view.element(files, k);
    Entry entry;
    entry.path = view.text(view.member(file, "path"));
    entry.size = numberOf(view, view.member(file, "size"));
    entry.time = static_cast<int64_t>(numberOf(view, view.member(file, "time")));
    const std::string digest = view.text(view.member(file, "digest"));
    const auto parsed =
        std::from_chars(digest.data(), digest.data() + digest.size(), entry.digest, 16);
    // An entry is dropped unless it has a path and a digest of exactly 16 hex digits, all of them
    // parsed. A path that repeats keeps its last entry.
    if (entry.path.empty() || digest.size() != 16 || parsed.ptr != digest.data() + digest.size())
      continue;
    // Order numbers follow file order, and recordText writes oldest first, so the newest entries
    // keep the largest numbers across runs.
    entry.order = nextOrder_++;
    entries_[entry.path] = std::move(entry);
  }
}

FileStanding WrittenFiles::standing(const std::string& path, std::string_view bytes) const {
  const FileContents existing = readWholeFile(path);
  if (existing.status == FileReadStatus::missing) return FileStanding::missing;
  if (existing.status != FileReadStatus::read) return FileStanding::unreadable;
  // Equal bytes are checked first, and without the lock, since writing them would change nothing
  // whether or not the record knows the file.
  if (existing.bytes == bytes) return FileStanding::sameBytes;
  const std::lock_guard lock(mutex_);
  const auto found = entries_.find(path);
  if (found == entries_.end()) return FileStanding::notOurs;
  const Entry& entry = found->second;
  // A size that differs answers changedSince without hashing the file.
  return entry.size == existing.bytes.size() && entry.digest == bytesDigest(existing.bytes)
             ? FileStanding::asWritten
             : FileStanding::changedSince;
}

void WrittenFiles::noteWritten(const std::string& path, std::string_view bytes) {
  // The write time is read from the file as it is now, so the call belongs after the write; with
  // none it is 0.
  Entry entry{path, bytes.size(), lastWriteSeconds(path).value_or(0), bytesDigest(bytes), 0};
  const std::lock_guard lock(mutex_);
  entry.order = nextOrder_++;
  entries_[path] = std::move(entry);
}

bool WrittenFiles::wrote(const std::string& path) const {
  const std::lock_guard lock(mutex_);
  return entries_.contains(path);
}

std::string WrittenFiles::recordText() const {
  std::vector<const Entry*> newestFirst;
  newestFirst.reserve(entries_.size());
  for (const auto& [path, entry] : entries_) newestFirst.push_back(&entry);
  std::ranges::sort(newestFirst,
                    [](const Entry* a, const Entry* b) { return a->order > b->order; });
  // Only the written record is cut to kKeptFiles, dropping the oldest; the map in memory keeps
  // every entry until the next run.
  if (newestFirst.size() > kKeptFiles) newestFirst.resize(kKeptFiles);
  std::string out = "{\"format\": ";
  appendQuotedJson(kFormatName, out);
  out += ", \"version\": 1, \"files\": [";
  // Walks from the back, so the file lists the oldest first and load hands out order numbers in
  // that same sequence.
  for (std::size_t k = newestFirst.size(); k-- > 0;) {
    const Entry& entry = *newestFirst[k];
    out += k + 1 == newestFirst.size() ? "\n{\"path\": " : ",\n{\"path\": ";
    appendQuotedJson(entry.path, out);
    out += ", \"size\": " + std::to_string(entry.size) +
           ", \"time\": " + std::to_string(entry.time) + ", \"digest\": \"" +
           digestText(entry.digest) + "\"}";
  }
  out += "\n]}\n";
  return out;
}

FileWriteResult WrittenFiles::store() {
  if (recordPath_.empty()) return {true, {}};
  // The lock also covers recordText, which reads the entries without taking it.
  const std::lock_guard lock(mutex_);
  return writeFileAtomically(recordPath_, recordText(), FileFlush::byTheSystem);
}

std::string writtenFilesRecordBeside(const std::string& settingsPath) {
  return joinPath(folderOfPath(settingsPath), "written-files.json");
}

}  // namespace talvoren
