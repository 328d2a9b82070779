/*
 * Writes one save of a draft's rows, either into a folder under the draft's name or to a path the
 * user chose. Both routes build the parts with exportParts and name each non-empty one with
 * partFileName. Every file then passes writePlace before any is written. The folder route also
 * makes sure the save folder exists and is not a plain file. writeParts then decides file by file
 * through replaceVerdict, writes atomically, and notes each written file in the origin's record
 * and claimed set.
 */
#include "export/draft_save.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "export/export_text.h"
#include "export/output_file.h"
#include "platform/file_bytes.h"
#include "platform/file_times.h"
#include "platform/file_view.h"
#include "platform/file_write.h"

namespace talvoren {
namespace {

// A file of the save and the rows it holds, which stay in their ExportPart.
struct PartFile {
  int track = 0;
  std::string path;
  // Points into the ExportPart's rows, so the parts vector must outlive these PartFiles; each
  // caller keeps both as locals.
  std::span<const SubtitleRow> rows;
};

// Every part's file: `stem` + partFileName's track and extension.
std::vector<PartFile> partFiles(const std::string& stem, std::string_view extension,
                                const std::vector<ExportPart>& parts) {
  std::vector<PartFile> files;
  for (const ExportPart& part : parts) {
    // A part without rows gets no file: when the choices keep no row, `files` is empty and the
    // result is nothingToSave.
    if (!part.rows.empty()) {
      files.push_back({part.track, partFileName(stem, part.track, extension), part.rows});
    }
  }
  return files;
}

DraftSaveResult writeParts(const std::vector<PartFile>& files, int saveStyle,
                           const DraftCanvas& canvas, const SaveOrigin& origin) {
  DraftSaveResult result;
  for (const PartFile& file : files) {
    const std::string bytes = exportFileBytes(file.rows, saveStyle, canvas);
    // The bytes are built before the verdict because replaceVerdict judges the file against them;
    // a kept file is neither written nor noted, and the loop goes on.
    if (const ReplaceVerdict verdict = replaceVerdict(file.path, bytes, origin); !verdict.replace) {
      result.kept.push_back({file.track, file.path, {}, verdict.why});
      continue;
    }
    // One failed file neither stops nor undoes the others, so a save can end partly written; every
    // list keeps the files' order.
    const FileWriteResult written = writeFileAtomically(file.path, bytes);
    if (!written.ok) {
      result.failed.push_back({file.track, file.path, written.reason});
      continue;
    }
    result.written.push_back({file.track, file.path, {}});
    // Only a file that was actually written is recorded and claimed, so a later draft of the batch
    // clashes only with files this save wrote.
    if (origin.record) origin.record->noteWritten(file.path, bytes);
    if (origin.claimed) origin.claimed->insert(fileNameKey(file.path));
  }
  return result;
}

// Where a path's extension starts: its last dot after its last folder separator, or its end.
std::size_t extensionStart(std::string_view path) {
  const std::size_t dot = path.rfind('.');
  const std::size_t separator = path.find_last_of("\\/");
  if (dot == std::string_view::npos) return path.size();
  // A dot inside a folder name is no extension: in "C:\a.b\name" the dot at 4 lies before the
  // separator at 6, so the extension is empty and the whole path is the stem.
  if (separator != std::string_view::npos && dot < separator) return path.size();
  return dot;
}

// Where any file of the save is no place to write, nothing is written: the refusal of the first.
std::optional<DraftSaveResult> refusal(const std::vector<PartFile>& files,
                                       const SaveOrigin& origin) {
  const Writer program{Writer::Kind::program, origin.record};
  for (const PartFile& file : files) {
    if (WritePlace place = writePlace(file.path, origin.draft, program); !place.mayWrite()) {
      DraftSaveResult refused;
      refused.refused = true;
      refused.refusal = std::move(place);
      refused.refusedPath = file.path;
      return refused;
    }
  }
  return std::nullopt;
}

// The folder a file goes into: what stands before its last separator; "" for none.
std::string folderOf(const std::string& path) {
  const std::size_t separator = path.find_last_of("\\/");
  if (separator == std::string::npos || separator == 0) return {};
  return path.substr(0, separator);
}

bool isAFileNotAFolder(const std::string& folder) {
  // Something is at the path (its identity is not the empty one) yet it is no folder; an empty
  // folder string never counts.
  return !folder.empty() && !folderExists(folder) && fileIdentity(folder) != FileIdentity{};
}

// Each file failed, so that a caller that counts failures counts these too.
DraftSaveResult notAFolderSave(const std::vector<PartFile>& files) {
  DraftSaveResult notAFolder;
  notAFolder.notAFolder = true;
  for (const PartFile& file : files)
    notAFolder.failed.push_back({file.track, file.path, kNotAFolderReason});
  return notAFolder;
}

}  // namespace

DraftSaveResult saveDraftToFolder(const std::string& folder, const std::string& draftName,
                                  std::span<const SubtitleRow> rows, int saveStyle,
                                  const ExportChoices& choices, const DraftCanvas& canvas,
                                  const SaveOrigin& origin) {
  const std::vector<ExportPart> parts = exportParts(rows, choices);
  const std::vector<PartFile> files =
      partFiles(folder + draftName, outputExtension(saveStyle), parts);
  // Refusal is checked before the folder is made, so a refused save creates nothing.
  if (std::optional<DraftSaveResult> refused = refusal(files, origin)) return std::move(*refused);
  if (!files.empty()) {
    // Taken from the first file's path rather than `folder`, so a separator inside draftName also
    // counts; all files share one stem and thus one folder.
    const std::string saveFolder = folderOf(files.front().path);
    if (isAFileNotAFolder(saveFolder)) return notAFolderSave(files);
    if (!saveFolder.empty() && !folderExists(saveFolder)) createFolder(saveFolder);
  }
  return writeParts(files, saveStyle, canvas, origin);
}

bool folderSaveIsWritten(const std::string& folder, const std::string& draftName,
                         std::span<const SubtitleRow> rows, int saveStyle,
                         const ExportChoices& choices, const DraftCanvas& canvas) {
  // Mostly there is no file yet: laying the rows out is then not needed to know.
  const std::string_view extension = outputExtension(saveStyle);
  // Without one file per track the only file is NAME.EXT (track 0), so its missing write time
  // settles the answer before any row is laid out; with byTrack the names depend on which tracks
  // keep rows.
  if (choices.sameTime != SameTimeTexts::byTrack &&
      !lastWriteSeconds(partFileName(folder + draftName, 0, extension))) {
    return false;
  }
  const std::vector<ExportPart> parts = exportParts(rows, choices);
  const std::vector<PartFile> files = partFiles(folder + draftName, extension, parts);
  // all_of over no files is true, so a save that would write nothing counts as written; an
  // unreadable file counts as not written.
  return std::ranges::all_of(files, [&](const PartFile& file) {
    const FileContents existing = readWholeFile(file.path);
    return existing.status == FileReadStatus::read &&
           existing.bytes == exportFileBytes(file.rows, saveStyle, canvas);
  });
}

DraftSaveResult saveDraftAs(const std::string& path, std::span<const SubtitleRow> rows,
                            int saveStyle, const ExportChoices& choices, const DraftCanvas& canvas,
                            const SaveOrigin& origin) {
  const std::size_t start = extensionStart(path);
  const std::string_view extension = std::string_view(path).substr(start);
  // The extension stays as written in every part's name, so "a.SRT" is written as SubRip under
  // ".SRT"; with ".foo" the name keeps ".foo" while the bytes follow saveStyle.
  const int style = styleOfFileName(path).value_or(saveStyle);
  const std::vector<ExportPart> parts = exportParts(rows, choices);
  const std::vector<PartFile> files = partFiles(path.substr(0, start), extension, parts);
  if (std::optional<DraftSaveResult> refused = refusal(files, origin)) return std::move(*refused);
  return writeParts(files, style, canvas, origin);
}

}  // namespace talvoren
