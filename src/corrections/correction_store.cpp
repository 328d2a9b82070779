/*
 * Keeps a draft's subtitle corrections in one JSON file per draft id, or per folder name when the
 * draft has no id, inside the store's folder. load reads that file, picks the part belonging to
 * the draft's folder and hands back its corrections. A file of another format or version, or one
 * that cannot be parsed, is moved aside under a fresh name, and the draft loads with nothing. save
 * reads the same file again, replaces or adds the draft's part and drops every part left empty. It
 * then removes the file when nothing remains, or else rewrites it in one step. Both go through
 * filePath, so fittedNamePart decides which drafts share a file.
 */
#include "corrections/correction_store.h"

#include "corrections/written_files.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "json/json_document.h"
#include "json/json_view.h"
#include "json/json_writer.h"
#include "platform/file_bytes.h"
#include "platform/file_remove.h"
#include "platform/path_parts.h"

namespace talvoren {
namespace {

// The name and version are written into every file and checked on read; a file where either
// differs is not taken.
constexpr char kFormatName[] = "talvoren corrections";
constexpr int kFormatVersion = 1;
// A file above 64 MiB (64 << 20 bytes) is refused with a reason rather than read.
constexpr uint64_t kLargestFile = 64u << 20;
// Bytes of a name part kept before it is cut and given a digest.
constexpr std::size_t kLongestNamePart = 80;

// One draft folder's part of a file: drafts that share an id (a copied folder) share the file.
struct FolderPart {
  // The folder path's last part; partOfDraft finds a draft's own part by it.
  std::string folderName;
  // The full folder path, tested for existence to tell a moved draft from a copy.
  std::string folder;
  KeptCorrections kept;
};

struct StoredFile {
  std::string draftId;
  std::vector<FolderPart> parts;
};

// A name part any system takes: characters that no file name may hold become "_", and a name
// changed so, or cut short, gets a digest of the whole, so that two names never meet in one.
std::string fittedNamePart(std::string_view name) {
  std::string fitted;
  bool changed = false;
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    const bool forbidden =
        byte < 0x20 || std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos;
    fitted += forbidden ? '_' : c;
    changed = changed || forbidden;
  }
  if (fitted.size() > kLongestNamePart) {
    // The cut steps back over UTF-8 continuation bytes (10xxxxxx) so that no character is split.
    // For example, if byte 80 of an 81-byte name continues a character, the cut moves back to
    // where that character starts.
    std::size_t cut = kLongestNamePart;
    while (cut > 0 && (static_cast<unsigned char>(fitted[cut]) & 0xC0) == 0x80) --cut;
    fitted.resize(cut);
    changed = true;
  }
  // A name ending in a dot or a space is not one Windows keeps as it is.
  if (!fitted.empty() && (fitted.back() == '.' || fitted.back() == ' ')) changed = true;
  // The digest is of the name as given, not the fitted one. So "a:b" becomes "a_b-" and 16 hex
  // digits, while "a_b", unchanged, stays "a_b", and the two never share a file.
  if (changed) {
    fitted += '-';
    fitted += digestText(bytesDigest(name));
  }
  return fitted;
}

// Segment and material always open an entry, so each field follows them after a comma.
void appendField(const char* name, const FieldCorrection& field, std::string& out) {
  out += ",\n        \"";
  out += name;
  out += "\": {\"draft\": ";
  appendQuotedJson(field.draft, out);
  out += ", \"corrected\": ";
  appendQuotedJson(field.corrected, out);
  out += "}";
}

// Entries come in the map's key order, so the same corrections always give the same text.
void appendTimeline(const std::string& id, const TimelineCorrections& corrections,
                    std::string& out) {
  out += "\n    {\"timeline_id\": ";
  appendQuotedJson(id, out);
  out += ", \"corrections\": [";
  bool first = true;
  for (const auto& [key, correction] : corrections.all()) {
    out += first ? "\n      {\"segment\": " : ",\n      {\"segment\": ";
    first = false;
    appendQuotedJson(key.segment, out);
    out += ", \"material\": ";
    appendQuotedJson(key.material, out);
    if (correction.text) appendField("text", *correction.text, out);
    if (correction.time) appendField("time", *correction.time, out);
    out += "}";
  }
  out += "]}";
}

// Timelines without corrections are skipped, so an emptied timeline leaves no trace in the file.
std::string fileText(const StoredFile& file) {
  std::string out = "{\n  \"format\": ";
  appendQuotedJson(kFormatName, out);
  out += ",\n  \"version\": " + std::to_string(kFormatVersion) + ",\n  \"draft_id\": ";
  appendQuotedJson(file.draftId, out);
  out += ",\n  \"folders\": [";
  for (std::size_t p = 0; p < file.parts.size(); ++p) {
    const FolderPart& part = file.parts[p];
    out += p ? ",\n  {\"folder_name\": " : "\n  {\"folder_name\": ";
    appendQuotedJson(part.folderName, out);
    out += ", \"folder\": ";
    appendQuotedJson(part.folder, out);
    out += ", \"timelines\": [";
    bool first = true;
    for (const auto& [id, corrections] : part.kept) {
      if (corrections.empty()) continue;
      if (!first) out += ",";
      first = false;
      appendTimeline(id, corrections, out);
    }
    out += "]}";
  }
  out += "]\n}\n";
  return out;
}

// The reading of a stored file: its parts, or why it cannot be taken.
struct FileReading {
  StoredFile file;
  std::string problem;
};

// A missing or malformed field gives no correction, so that field alone is lost while the rest of
// the entry stays.
std::optional<FieldCorrection> fieldOf(const JsonView& view, JsonView::Node node) {
  if (!view.isObject(node)) return std::nullopt;
  std::string_view draft, corrected;
  if (!view.stringView(view.member(node, "draft"), draft) ||
      !view.stringView(view.member(node, "corrected"), corrected)) {
    return std::nullopt;
  }
  return FieldCorrection{std::string(draft), std::string(corrected)};
}

// An entry lacking either string id is skipped, and set drops one whose two fields both came back
// empty. A key repeated in the list keeps its last entry.
TimelineCorrections timelineOf(const JsonView& view, JsonView::Node list) {
  TimelineCorrections corrections;
  for (uint32_t k = 0; k < view.count(list); ++k) {
    const JsonView::Node item = view.element(list, k);
    std::string_view segment, material;
    if (!view.stringView(view.member(item, "segment"), segment) ||
        !view.stringView(view.member(item, "material"), material)) {
      continue;
    }
    corrections.set(
        {std::string(segment), std::string(material)},
        {fieldOf(view, view.member(item, "text")), fieldOf(view, view.member(item, "time"))});
  }
  return corrections;
}

// A timeline id repeated within a part keeps only its last list.
FolderPart partOf(const JsonView& view, JsonView::Node node) {
  FolderPart part;
  part.folderName = view.text(view.member(node, "folder_name"));
  part.folder = view.text(view.member(node, "folder"));
  const JsonView::Node timelines = view.member(node, "timelines");
  for (uint32_t t = 0; t < view.count(timelines); ++t) {
    const JsonView::Node timeline = view.element(timelines, t);
    part.kept[view.text(view.member(timeline, "timeline_id"))] =
        timelineOf(view, view.member(timeline, "corrections"));
  }
  return part;
}

// A missing file reads as an empty one with no problem, so a draft without corrections loads
// nothing and its first save writes a new file.
FileReading readStoredFile(const std::string& path) {
  const FileContents contents = readWholeFile(path, kLargestFile);
  switch (contents.status) {
    case FileReadStatus::missing:
      return {};
    case FileReadStatus::tooLarge:
      return {{}, "文件过大"};
    case FileReadStatus::unreadable:
      // The system's reason is passed on where one is given, else the program's own words.
      return {{}, contents.reason.empty() ? "无法打开" : contents.reason};
    case FileReadStatus::read:
      break;
  }
  JsonDocument document;
  if (!document.load(contents.bytes)) return {{}, "不是 JSON"};
  const JsonView view(document);
  const JsonView::Node root = view.root();
  if (!view.isObject(root) || view.text(view.member(root, "format")) != kFormatName) {
    return {{}, "不是修改记录"};
  }
  if (view.text(view.member(root, "version")) != std::to_string(kFormatVersion)) {
    return {{}, "版本不同"};
  }
  FileReading reading;
  reading.file.draftId = view.text(view.member(root, "draft_id"));
  const JsonView::Node parts = view.member(root, "folders");
  // Parts stay in file order; partOfDraft takes the first that matches.
  for (uint32_t p = 0; p < view.count(parts); ++p)
    reading.file.parts.push_back(partOf(view, view.element(parts, p)));
  return reading;
}

// The draft's part of its file: the one of its folder's name; else, for a draft with an id, one
// whose folder is gone (the editor renamed or moved it), which it takes over. A folder that is
// still there is another draft (a copy) that shares the id.
FolderPart* partOfDraft(StoredFile& file, const DraftIdentity& draft) {
  const std::string_view name = lastPathPart(draft.folder);
  const auto own = std::ranges::find_if(
      file.parts, [&](const FolderPart& part) { return part.folderName == name; });
  if (own != file.parts.end()) return &*own;
  // Without an id nothing shows that another part is the same draft, so only the folder name
  // counts.
  if (draft.draftId.empty()) return nullptr;
  // A part recorded with this draft's own path is not a moved one, and a part whose folder still
  // exists is a copy. The first part left is taken over, and save then points it at this folder.
  const auto moved = std::ranges::find_if(file.parts, [&](const FolderPart& part) {
    return part.folder != draft.folder && !folderExists(part.folder);
  });
  return moved == file.parts.end() ? nullptr : &*moved;
}

// Sets a file aside under a name of its own beside it, never over another.
std::string setAside(const std::string& path) {
  // Tries ".set-aside", then ".set-aside-2" up to "-99", stopping at the first move that succeeds.
  // After 99 failures it returns an empty name, meaning nothing was moved.
  for (int attempt = 1; attempt < 100; ++attempt) {
    std::string aside = path + ".set-aside";
    if (attempt > 1) {
      aside += '-';
      aside += std::to_string(attempt);
    }
    if (moveFileAside(path, aside)) return aside;
  }
  return {};
}

}  // namespace

// A draft with an id gets "<id>.json", and one without gets "folder <name>.json". The prefix keeps
// a folder named like an id out of that id's file.
std::string CorrectionStore::filePath(const DraftIdentity& draft) const {
  std::string name = draft.draftId.empty() ? std::string("folder ") : std::string();
  name += fittedNamePart(draft.draftId.empty() ? lastPathPart(draft.folder) : draft.draftId);
  name += ".json";
  return joinPath(folder_, name);
}

LoadedCorrections CorrectionStore::load(const DraftIdentity& draft) const {
  LoadedCorrections loaded;
  if (folder_.empty()) return loaded;
  const std::string path = filePath(draft);
  FileReading reading = readStoredFile(path);
  // The unusable file is moved out of the way and the draft loads without corrections. The path is
  // then free, so the next save writes a fresh file there rather than failing on the old one.
  if (!reading.problem.empty()) {
    loaded.setAsideReason = reading.problem;
    loaded.setAsideAs = setAside(path);
    return loaded;
  }
  // The part's corrections are moved out, since the reading is discarded on return.
  if (FolderPart* part = partOfDraft(reading.file, draft)) loaded.kept = std::move(part->kept);
  return loaded;
}

FileWriteResult CorrectionStore::save(const DraftIdentity& draft,
                                      const KeptCorrections& kept) const {
  if (folder_.empty()) return {true, {}};
  const std::string path = filePath(draft);
  // A file that cannot be read is set aside at the next load; until then it is not overwritten.
  FileReading reading = readStoredFile(path);
  if (!reading.problem.empty()) return {false, path + ": " + reading.problem};
  StoredFile& file = reading.file;
  file.draftId = draft.draftId;
  FolderPart* part = partOfDraft(file, draft);
  // A draft with no part of its own yet gets a new one at the end.
  if (!part) part = &file.parts.emplace_back();
  // Name and path are rewritten, so a part taken over from a moved folder now points at this
  // draft's folder.
  part->folderName = lastPathPart(draft.folder);
  part->folder = draft.folder;
  part->kept = kept;
  // Every part whose timelines are all empty is dropped, this draft's own included when `kept`
  // holds nothing, while other drafts' parts stay.
  std::erase_if(file.parts, [](const FolderPart& each) {
    return std::ranges::all_of(each.kept,
                               [](const auto& timeline) { return timeline.second.empty(); });
  });
  // With no part left the file is removed rather than written with an empty folder list.
  if (file.parts.empty()) {
    return removeFile(path) ? FileWriteResult{true, {}}
                            : FileWriteResult{false, path + ": could not be removed"};
  }
  // The folder is made only when there is something to write, so loads and empty saves leave no
  // folder behind.
  if (!folderExists(folder_)) createFolder(folder_);
  return writeFileAtomically(path, fileText(file));
}

std::string correctionsFolderBeside(const std::string& settingsPath) {
  return joinPath(folderOfPath(settingsPath), "corrections");
}

}  // namespace talvoren
