#include "export/draft_save.h"

#include <string_view>

#include "export/output_file.h"

namespace talvoren {
namespace {

// Every part's file: `stem` + partFileName's track and extension.
DraftSaveResult writeParts(const std::string& stem, std::string_view extension,
                           std::span<const SubtitleRow> rows, int saveStyle,
                           const ExportChoices& choices, const DraftCanvas& canvas) {
  DraftSaveResult result;
  for (const ExportPart& part : exportParts(rows, choices)) {
    if (part.rows.empty()) continue;
    const std::string path = partFileName(stem, part.track, extension);
    const FileWriteResult written = writeExportFile(path, part.rows, saveStyle, canvas);
    if (written.ok) {
      result.written.push_back({part.track, path, {}});
    } else {
      result.failed.push_back({part.track, path, written.reason});
    }
  }
  return result;
}

// Where a path's extension starts: its last dot after its last folder separator, or its end.
std::size_t extensionStart(std::string_view path) {
  const std::size_t dot = path.rfind('.');
  const std::size_t separator = path.find_last_of("\\/");
  if (dot == std::string_view::npos) return path.size();
  if (separator != std::string_view::npos && dot < separator) return path.size();
  return dot;
}

}  // namespace

DraftSaveResult saveDraftToFolder(const std::string& folder, const std::string& draftName,
                                  std::span<const SubtitleRow> rows, int saveStyle,
                                  const ExportChoices& choices, const DraftCanvas& canvas) {
  return writeParts(folder + draftName, outputExtension(saveStyle), rows, saveStyle, choices,
                    canvas);
}

DraftSaveResult saveDraftAs(const std::string& path, std::span<const SubtitleRow> rows,
                            int saveStyle, const ExportChoices& choices,
                            const DraftCanvas& canvas) {
  const std::size_t start = extensionStart(path);
  return writeParts(path.substr(0, start), std::string_view(path).substr(start), rows, saveStyle,
                    choices, canvas);
}

}  // namespace talvoren
