#include "write_rule/write_rule.h"

#include <vector>

#include "drafts/editor_files.h"
#include "platform/file_identity.h"
#include "platform/file_view.h"
#include "platform/path_parts.h"
#include "platform/utf8.h"

namespace talvoren {
namespace {

// The draft folder that holds `path` at any depth; "" for none.
std::string draftFolderAround(const std::string& path) {
  std::string folder(folderOfPath(path));
  while (!folder.empty()) {
    if (isDraftFolder(folder)) return folder;
    std::string parent(folderOfPath(folder));
    if (parent == folder) break;
    folder = std::move(parent);
  }
  return {};
}

// A file of a draft folder the writer made there: by the program's record, or, for the
// extractor, a subtitle file.
bool isWritersOwn(const Writer& writer, const std::string& path, const std::string& real) {
  if (writer.kind == Writer::Kind::extractor) return isSubtitleFileName(real);
  return writer.record && (writer.record->wrote(path) || writer.record->wrote(real));
}

}  // namespace

bool isSubtitleFileName(std::string_view path) {
  const std::string_view name = lastPathPart(path);
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) return false;
  const std::string extension = asciiLowerCase(name.substr(dot));
  for (const char* subtitle : {".txt", ".srt", ".vtt", ".ass", ".lrc"}) {
    if (extension == subtitle) return true;
  }
  return false;
}

WritePlace writePlace(const std::string& path, const DraftBeingRead& draft, const Writer& writer) {
  const std::string real = pathPastLinks(path);
  for (const std::string& spelling : {path, real}) {
    if (isNamedAsDraftFile(spelling)) return {WriteRefusal::draftFileName};
    if (std::optional<std::string> owner = draftOfTimelinesFolder(spelling)) {
      return {WriteRefusal::inTimelines, std::move(*owner)};
    }
  }
  // By the file itself: a link or a hard link to a document has a name of its own.
  std::vector<std::string> documents;
  if (!draft.file.empty()) documents.push_back(draft.file);
  if (!draft.folder.empty()) {
    const std::vector<std::string> folders = draftDocumentFiles(draft.folder);
    documents.insert(documents.end(), folders.begin(), folders.end());
  }
  for (std::string& document : documents) {
    if (sameFile(path, document)) return {WriteRefusal::draftsOwnFile, std::move(document)};
  }
  // Named as the path writes it where its own folders show it, else as the system resolves it.
  std::string draftFolder = draftFolderAround(path);
  if (draftFolder.empty()) draftFolder = draftFolderAround(real);
  if (draftFolder.empty()) return {};
  if (fileIdentity(real) == FileIdentity{}) {
    if (!isSubtitleFileName(real)) return {WriteRefusal::newInDraftFolder, std::move(draftFolder)};
  } else if (!isWritersOwn(writer, path, real)) {
    return {WriteRefusal::notOursInDraftFolder, std::move(draftFolder)};
  }
  return {};
}

}  // namespace talvoren
